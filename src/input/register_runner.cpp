/*
 * Ties the lane runner's component types to their scene-file names.
 */
#include "input/register_runner.h"

#include "input/first_scene_move.h"
#include "input/ground_control.h"
#include "input/obstacle_script.h"
#include "input/player_control.h"
#include "input/player_move.h"
#include "input/powerup_script.h"
#include "input/spawn_script.h"
#include "input/trigger_zone_script.h"
#include "platform/schema.h"

namespace orbivore {

// A class can be renamed without touching the scenes as long as its string here stays the same.
void registerRunnerComponents(ComponentRegistry& registry) {
    registry.add<PlayerControl>("PlayerControl");
    // PlayerMove needs a GameInput, which registerInputComponents adds, so a scene using it needs
    // both registrations.
    registry.add<PlayerMove>("PlayerMove");
    registry.add<SpawnScript>("SpawnScript");
    registry.add<ObstacleScript>("ObstacleScript");
    registry.add<PowerupScript>("PowerupScript");
    registry.add<TriggerZoneScript>("TriggerZoneScript");
    registry.add<GroundControl>("GroundControl");
    registry.add<FirstSceneMove>("FirstSceneMove");
}

}  // namespace orbivore
