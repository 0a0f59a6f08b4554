#include "engine/rendering/animation_pose.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene_object.h"

namespace orbivore::engine {

Mat4 animationPose(std::string_view state, double elapsed) {
    if (!(elapsed >= 0 && elapsed < kPoseSeconds)) return Mat4(1);
    // Out and back: 0 at the start and the end, 1 halfway.
    const auto swing = static_cast<float>(std::sin(kPi * elapsed / kPoseSeconds));
    if (state == "Slide up") {
        const float up = 1 + kStretch * swing;
        const float across = 1 - kStretch * 0.4f * swing;
        return glm::scale(Mat4(1), Vec3(across, up, across));
    }
    float lean = 0;
    if (state == "Slide left") lean = kLeanDegrees;  // the top goes toward -x
    if (state == "Slide right") lean = -kLeanDegrees;
    if (lean == 0) return Mat4(1);
    return glm::mat4_cast(angleAxis(lean * swing, {0, 0, 1}));
}

Mat4 meshDrawTransform(const MeshRenderer& renderer, double now) {
    const Transform& own = renderer.transform();
    Mat4 pose(1);
    for (const Transform* at = &own; at; at = at->parent()) {
        if (const auto* player = at->object().component<AnimationPlayer>()) {
            // Posed about the player's object, so a runner's parts lean together.
            const Mat4 pivot = at->localToWorld();
            pose = pivot * animationPose(player->current(), now - player->startTime()) * glm::inverse(pivot);
            break;
        }
    }
    return pose * own.localToWorld() * glm::translate(Mat4(1), renderer.offset);
}

}  // namespace orbivore::engine
