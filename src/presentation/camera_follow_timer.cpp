/*
 * Hands its target and limits to the shared follow function each frame; the start step only checks
 * the target.
 */
#include "presentation/camera_follow_timer.h"

#include "platform/schema.h"

#include "presentation/camera_follow.h"

namespace orbivore {

namespace {
// Left, right, bottom, top: an orb at (35, -30) leaves the camera at (30.933, -27.342).
constexpr FollowLimits kLimits{-30.993f, 30.933f, -27.342f, 27.422f};
}

void CameraFollowTimer::describe(Schema<CameraFollowTimer>& schema) {
    schema.field("targetToFollow", &CameraFollowTimer::targetToFollow);
}

void CameraFollowTimer::onStart() {
    warnIfNoTarget(log(), targetToFollow, "CameraFollowTimer", object());
}

void CameraFollowTimer::onFrame() {
    followWithinLimits(transform(), targetToFollow, kLimits);
}

}  // namespace orbivore
