/*
 * Holds the one follow rule that the camera components share; each passes its own limits.
 */
#include "presentation/camera_follow.h"

#include <algorithm>
#include <string>

namespace orbivore {

void followWithinLimits(Transform& camera, ObjectRef target, const FollowLimits& limits) {
    const SceneObject* followed = target.get();
    if (!followed) return;
    const Vec3 aim = followed->transform().position();
    const float x = std::clamp(aim.x, limits.xFrom, limits.xTo);
    const float y = std::clamp(aim.y, limits.yFrom, limits.yTo);
    // Writes the camera's own z back because setPosition takes all three coordinates; the target's
    // z would move the camera to the target's depth.
    camera.setPosition({x, y, camera.position().z});
}

void warnIfNoTarget(Log& log, ObjectRef target, std::string_view componentName, const SceneObject& camera) {
    if (target) return;
    log.warning(std::string(componentName) + " on \"" + camera.name() +
                "\" has no targetToFollow; set it to the player's orb in the scene. The camera stays put.");
}

}  // namespace orbivore
