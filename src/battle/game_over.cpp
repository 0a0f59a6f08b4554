#include "battle/game_over.h"

namespace orbivore {

Sequence freezeWithGameOver(Clock& clock, ObjectRef gameOverImage, double seconds) {
    co_await waitSeconds(seconds);
    gameOverImage.setActive(true);
    clock.setTimeScale(0);
}

}  // namespace orbivore
