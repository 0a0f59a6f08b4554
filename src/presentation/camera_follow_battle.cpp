/*
 * Warns about an unset target at the start step, then follows with this field's limits each frame.
 */
#include "presentation/camera_follow_battle.h"

#include "platform/schema.h"

#include "presentation/camera_follow.h"

namespace orbivore {

namespace {
// In the order xFrom, xTo, yFrom, yTo: an orb at (40, 0) leaves the camera at (31.47, 0).
constexpr FollowLimits kLimits{-30.4555f, 31.47f, -32.407f, 32.6875f};
}

void CameraFollowBattle::describe(Schema<CameraFollowBattle>& schema) {
    schema.field("targetToFollow", &CameraFollowBattle::targetToFollow);
}

void CameraFollowBattle::onStart() {
    warnIfNoTarget(log(), targetToFollow, "CameraFollowBattle", object());
}

void CameraFollowBattle::onFrame() {
    followWithinLimits(transform(), targetToFollow, kLimits);
}

}  // namespace orbivore
