// The animation states as procedural poses: each swings out and back over its time, and the
// pose of a player reaches the 3D renderers of its object's children.

#include <gtest/gtest.h>

#include "engine/rendering/animation_pose.h"
#include "platform/render3d.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Checks procedural poses by following single points through their matrices, first from the pose
// function alone and then through the draw transform of a mesh whose parent object holds the
// player. Points are carried with w = 1, so translation counts as well as turning and stretching.
// The player test needs frames to run, because the pose depends on the clock time since play was
// called.
Vec3 apply(const Mat4& m, Vec3 p) {
    return Vec3(m * Vec4(p, 1));
}

TEST(AnimationPose, SlidesLeanTheTopToTheirSideAndAJumpStretchesUpThenAllComeBack) {
    const double middle = engine::kPoseSeconds / 2;
    EXPECT_LT(apply(engine::animationPose("Slide left", middle), {0, 1, 0}).x, -0.2f);
    EXPECT_GT(apply(engine::animationPose("Slide right", middle), {0, 1, 0}).x, 0.2f);
    EXPECT_GT(apply(engine::animationPose("Slide up", middle), {0, 1, 0}).y, 1.2f);
    // The start, the end and times before the start must give exactly the identity, so a shape at
    // rest is not shifted even by rounding.
    for (const char* state : {"Slide left", "Slide right", "Slide up", "Dance"}) {
        SCOPED_TRACE(state);
        EXPECT_EQ(engine::animationPose(state, engine::kPoseSeconds), Mat4(1));
        EXPECT_EQ(engine::animationPose(state, 0), Mat4(1));
        EXPECT_EQ(engine::animationPose(state, -1), Mat4(1));
    }
    EXPECT_EQ(engine::animationPose("Dance", middle), Mat4(1)) << "an unknown state leaves the shape alone";
}

TEST(AnimationPose, APlayerOnAParentPosesItsChildrensShapesAboutItself) {
    TestEngine t;
    SceneObject& runner = t.object("Runner");
    runner.transform().setPosition({5, 0, 0});
    AnimationPlayer& player = t.add<AnimationPlayer>(runner);
    SceneObject& body = t.object("Body", "Untagged", true, &runner);
    MeshRenderer& mesh = t.add<MeshRenderer>(body, [](MeshRenderer& m) { m.offset = {0, 1, 0}; });
    t.frames(10, 0.02f);
    // With no state played yet, only the mesh offset applies. The matrix is written column by
    // column, so its last four numbers are the translation (0, 1, 0).
    EXPECT_EQ(engine::meshDrawTransform(mesh, t.clock().time()),
              body.transform().localToWorld() * Mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1));
    player.play("Slide right");
    t.frames(int(engine::kPoseSeconds / 2 / 0.02), 0.02f);
    // The point is 1 above the mesh's own offset of 1, so 2 above the runner's feet. Unposed it
    // would be at x = 5, so anything beyond that comes from the lean.
    const Vec3 top = apply(engine::meshDrawTransform(mesh, t.clock().time()), {0, 1, 0});
    EXPECT_GT(top.x, 5.2f) << "leaning right about the runner's feet";
    // Fifty frames of 0.02 add one second, which takes the clock past the end of the pose.
    t.frames(50, 0.02f);
    EXPECT_NEAR(apply(engine::meshDrawTransform(mesh, t.clock().time()), {0, 1, 0}).x, 5, 1e-5f);
}

}  // namespace
}  // namespace orbivore
