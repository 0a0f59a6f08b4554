// The label follower: it finds the orb when created and moves only when asked.

#include <gtest/gtest.h>

#include "presentation/text_follow_player.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// The target is checked before any frame runs, so the search happens while the component is being
// added, and the orb has to exist before the label. Five frames at speed 60 would show any
// movement made by a step.
TEST(TextFollowPlayer, FindsTheOrbAtCreationButNoStepMovesTheLabel) {
    TestEngine t;
    SceneObject& orb = t.object("Orb", "player");
    orb.transform().setPosition({10, 0, 0});
    SceneObject& label = t.object("Label");
    label.transform().setPosition({0, 0, 3});
    auto& follow = t.add<TextFollowPlayer>(label, [](TextFollowPlayer& f) { f.speed = 60; });
    EXPECT_EQ(follow.target, orb.ref());
    t.frames(5);
    EXPECT_EQ(label.transform().position(), Vec3(0, 0, 3));
}

// At 3 units a call the label goes from 0 to 3, 6 and 9, and the fourth call covers only the last
// unit to 10. Both depths, 3 for the label and 7 for the orb, are replaced by 0 from the first
// call on.
TEST(TextFollowPlayer, FollowTargetStepsTowardTheOrbAndFlattensDepth) {
    TestEngine t;
    SceneObject& orb = t.object("Orb", "player");
    orb.transform().setPosition({10, 0, 7});
    SceneObject& label = t.object("Label");
    label.transform().setPosition({0, 0, 3});
    auto& follow = t.add<TextFollowPlayer>(label, [](TextFollowPlayer& f) { f.speed = 60; });
    t.frames(3, 0.05f);  // smoothed frame time 0.05 s: a step of at most 3 units

    follow.followTarget();
    EXPECT_NEAR(label.transform().position().x, 3, 1e-4);
    EXPECT_EQ(label.transform().position().y, 0);
    EXPECT_EQ(label.transform().position().z, 0);

    follow.followTarget();
    follow.followTarget();
    follow.followTarget();
    EXPECT_EQ(label.transform().position(), Vec3(10, 0, 0)) << "lands on the orb, no overshoot";
}

// The label keeps its depth of 1, so without a target the flattening is skipped together with the
// step.
TEST(TextFollowPlayer, WithoutAnOrbFollowTargetDoesNothing) {
    TestEngine t;
    SceneObject& label = t.object("Label");
    label.transform().setPosition({1, 1, 1});
    auto& follow = t.add<TextFollowPlayer>(label, [](TextFollowPlayer& f) { f.speed = 60; });
    t.frame();
    follow.followTarget();
    EXPECT_EQ(label.transform().position(), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace orbivore
