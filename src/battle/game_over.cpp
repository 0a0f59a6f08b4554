/*
 * Turns a loss into a delayed freeze that a win can still cancel.
 */
#include "battle/game_over.h"

#include "arena/catalogue.h"

namespace orbivore {

bool battleWon(const Scene& scene) {
    return scene.exists(tags::BattleWon);
}

// `clock` and `scene` are references used after the wait, so both must outlive the sequence.
Sequence freezeWithGameOver(Clock& clock, const Scene& scene, ObjectRef gameOverImage, double seconds) {
    co_await waitSeconds(seconds);
    if (battleWon(scene)) co_return;
    gameOverImage.setActive(true);
    clock.setTimeScale(0);
}

}  // namespace orbivore
