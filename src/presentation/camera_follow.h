#pragma once
// The play camera sits on the orb without lag but never shows beyond the play field's
// edges. The three camera components differ only in these limits.

#include <string_view>

#include "platform/log.h"
#include "platform/object_ref.h"
#include "platform/scene_object.h"

namespace orbivore {

// Inclusive limits on the camera's world x and y. Not always symmetric: each table is
// used exactly as the play field's artwork needs it.
struct FollowLimits {
    float xFrom = 0;
    float xTo = 0;
    float yFrom = 0;
    float yTo = 0;
};

// Puts the camera on the target's x and y, each clamped to the limits; the camera's z
// never changes. Does nothing while the target reads as none (not set in the scene, or
// destroyed), so the camera then stays where it is.
void followWithinLimits(Transform& camera, ObjectRef target, const FollowLimits& limits);

// Logs, at the start step, a camera whose target was never set, saying how to fix the scene.
void warnIfNoTarget(Log& log, ObjectRef target, std::string_view componentName, const SceneObject& camera);

}  // namespace orbivore
