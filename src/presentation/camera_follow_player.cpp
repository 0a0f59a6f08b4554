/*
 * Passes this field's limits to the shared follow function each frame, after one target check at
 * the start.
 */
#include "presentation/camera_follow_player.h"

#include "platform/schema.h"

#include "presentation/camera_follow.h"

namespace orbivore {

namespace {
// Left, right, bottom, top: an orb at (-35, 10) holds the camera at (-29.6498, 10).
constexpr FollowLimits kLimits{-29.6498f, 29.6498f, -21.716f, 21.716f};
}

void CameraFollowPlayer::describe(Schema<CameraFollowPlayer>& schema) {
    schema.field("targetToFollow", &CameraFollowPlayer::targetToFollow);
}

void CameraFollowPlayer::onStart() {
    warnIfNoTarget(log(), targetToFollow, "CameraFollowPlayer", object());
}

void CameraFollowPlayer::onFrame() {
    followWithinLimits(transform(), targetToFollow, kLimits);
}

}  // namespace orbivore
