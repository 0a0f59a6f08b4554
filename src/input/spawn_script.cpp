/*
 * Accumulates frame time and, once it exceeds spawnCycle, places one copy of the template whose
 * turn it is on a random lane.
 */
#include "input/spawn_script.h"

#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void SpawnScript::describe(Schema<SpawnScript>& schema) {
    schema.field("obstacle", &SpawnScript::obstacle)
        .field("powerup", &SpawnScript::powerup)
        .field("timeElapsed", &SpawnScript::timeElapsed)
        .field("spawnCycle", &SpawnScript::spawnCycle)
        .field("spawnPowerup", &SpawnScript::spawnPowerup);
}

void SpawnScript::onFrame() {
    // A cycle of zero or less would be due every frame: a spawn each frame, for ever.
    if (!(spawnCycle > 0)) {
        if (!warnedCycle_)
            log().warning("SpawnScript on \"" + object().name() +
                          "\" has a spawnCycle of 0 or less; give it the seconds between spawns. It spawns "
                          "nothing meanwhile.");
        warnedCycle_ = true;
        return;
    }
    timeElapsed += time().deltaTime();
    if (!(timeElapsed > spawnCycle)) return;
    const TemplateRef& what = spawnPowerup ? powerup : obstacle;
    if (SceneObject* copy = scene().spawnAsPlaced(what).get()) {
        const Vec3 at = copy->transform().position();
        // The upper bound is exclusive, hence the + 1 that lets lane 3 be drawn.
        const int lane = random().rangeInt(kLeastX, kMostX + 1);
        copy->transform().setPosition({static_cast<float>(lane), at.y, at.z});
    }
    // The turn passes even when no copy was made.
    spawnPowerup = !spawnPowerup;
    // Subtracting instead of zeroing keeps the remainder, so the rhythm holds: 0.52 seconds
    // against a cycle of 0.5 leaves 0.02. After a long frame the surplus is worked off one spawn
    // per frame.
    timeElapsed -= spawnCycle;
}

}  // namespace orbivore
