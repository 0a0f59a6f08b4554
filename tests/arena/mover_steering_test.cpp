// Steering, spin, boosts and freezes: the behaviour all three mover variants share, run
// against each of them with its own constants.

#include <gtest/gtest.h>

#include "mover_scene.h"

namespace orbivore {
namespace {

using testing::MoverScene;

// Runs one set of steering, spin, boost and freeze checks against Move, Movenew and moveFinal.
// Each test builds a MoverScene for its variant and takes the expected speeds from that variant's
// constants through MoverTraits. Input goes in by pointAt() and touch(), time passes in counted
// physics steps, and the tests then read the orb's transform and the mover's state. Boost growth
// is set through the traits because the variants keep it in different fields.
template <class Mover>
class MoverSteering : public ::testing::Test {};

using Variants = ::testing::Types<Move, Movenew, moveFinal>;
TYPED_TEST_SUITE(MoverSteering, Variants);

TYPED_TEST(MoverSteering, TheOrbStepsTowardThePointerInItsOwnPlane) {
    MoverScene<TypeParam> s({}, {}, {0, 0, 0.5f});
    s.begin();
    s.pointAt({10, 0});
    s.physicsSteps(4);
    const float base = MoverScene<TypeParam>::Traits::constants.baseSpeed;
    // One step covers speed / 64, so a base speed of 8 gives 4 * 8 / 64 = 0.5 along x. The depth
    // stays 0.5 although the pointer has none.
    EXPECT_EQ(s.position(), Vec3(4 * base / 64, 0, 0.5f));
}

TYPED_TEST(MoverSteering, AnOrbAtScaleTwoOnXMovesHalfAsFar) {
    MoverScene<TypeParam> s;
    // The step is divided by the x scale even though this orb travels along y: at speed 8 it
    // covers 8 / 128 = 0.0625 per step.
    s.orb.transform().setLocalScale({2, 1, 1});
    s.begin();
    s.pointAt({0, -10});
    s.physicsSteps(4);
    const float base = MoverScene<TypeParam>::Traits::constants.baseSpeed;
    EXPECT_EQ(s.position(), Vec3(0, -4 * base / 128, 0));
}

TYPED_TEST(MoverSteering, ANearTargetIsReachedExactlyAndAPointerOverTheOrbOnlySpinsIt) {
    MoverScene<TypeParam> s([](TypeParam& m) { m.zpeed = 30; });
    s.begin();
    // About 0.088 away, less than one step at 7.5 (7.5 / 64 = 0.117), so the step must stop on the
    // target and not overshoot it.
    s.pointAt({0.0625f, 0.0625f});
    s.physicsSteps(1);
    EXPECT_EQ(s.position(), Vec3(0.0625f, 0.0625f, 0));
    s.physicsSteps(2);
    EXPECT_EQ(s.position(), Vec3(0.0625f, 0.0625f, 0));
    const Quat expected = angleAxis(90, {0, 1, 0});
    // A quaternion and its negative describe the same rotation, hence the absolute value of the
    // dot product.
    EXPECT_NEAR(std::abs(glm::dot(s.orb.transform().rotation(), expected)), 1.0f, 1e-5f)
        << "three physics steps of 30 degrees about the orb's own y axis";
}

TYPED_TEST(MoverSteering, ABoostRaisesTheSpeedShowsItsVisualsAndEndsAfterFourAccumulatedSeconds) {
    const auto& c = MoverScene<TypeParam>::Traits::constants;
    MoverScene<TypeParam> s([](TypeParam& m) { MoverScene<TypeParam>::Traits::setBoostGrowth(m, 0.5f); });
    SceneObject& pickup = s.t.object("Pickup", std::string(tags::Food3));
    s.begin();
    EXPECT_FALSE(s.boostVisual.activeSelf()) << "hidden at the start step";
    EXPECT_FALSE(s.boostVisual2.activeSelf());

    s.touch(pickup);
    EXPECT_EQ(s.mover->speed, c.boostSpeed);
    EXPECT_TRUE(s.mover->boosting);
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_TRUE(s.boostVisual.activeSelf());
    EXPECT_TRUE(s.boostVisual2.activeSelf());
    EXPECT_EQ(s.orb.transform().localScale(), Vec3(1.5f));

    s.physicsSteps(255);  // 255/64 s accumulated: just short of 4
    EXPECT_EQ(s.counter->speeds.back(), c.boostSpeed) << "held by the \"BLUE\" signal";
    EXPECT_TRUE(s.mover->boosting);
    s.physicsSteps(1);
    // Read from the counter, which records inside the physics step; a frame step in the same frame
    // may already have changed the mover's speed.
    EXPECT_EQ(s.counter->speeds.back(), c.boostEndSpeed);
    EXPECT_FALSE(s.mover->boosting);
    EXPECT_EQ(s.mover->boostTimer, 0);
    EXPECT_FALSE(s.boostVisual.activeSelf());
    EXPECT_FALSE(s.boostVisual2.activeSelf());
    s.frames(1);
    EXPECT_EQ(s.mover->speed, c.baseSpeed) << "without \"BLUE\" the speed rule restores the base speed";
}

TYPED_TEST(MoverSteering, ASecondBoostThreeSecondsLaterGrowsTheOrbButDoesNotExtendTheBoost) {
    MoverScene<TypeParam> s([](TypeParam& m) { MoverScene<TypeParam>::Traits::setBoostGrowth(m, 0.25f); });
    SceneObject& first = s.t.object("First", std::string(tags::Food3));
    SceneObject& second = s.t.object("Second", std::string(tags::Food3));
    s.begin();
    s.touch(first);
    s.physicsSteps(192);  // 3 s
    s.touch(second);
    // Both pickups add their growth: 1 + 0.25 + 0.25.
    EXPECT_EQ(s.orb.transform().localScale(), Vec3(1.5f));
    // 192 + 63 = 255 steps since the first pickup, one short of four seconds; a restarted timer
    // would still be running after the next one.
    s.physicsSteps(63);
    EXPECT_TRUE(s.mover->boosting);
    s.physicsSteps(1);
    EXPECT_FALSE(s.mover->boosting) << "four accumulated seconds after the first pickup";
}

TYPED_TEST(MoverSteering, AFreezeStopsTheOrbAtTheNextSpeedRuleWhileItStillSpinsAndBoosts) {
    MoverScene<TypeParam> s([](TypeParam& m) { m.zpeed = 10; });
    // Created inactive so that the start steps and the first move run unfrozen.
    SceneObject& freeze = s.t.object("FreezePlayer", std::string(tags::FreezeGame), false);
    SceneObject& pickup = s.t.object("Pickup", std::string(tags::Food3));
    s.begin();
    s.pointAt({10, 0});
    s.physicsSteps(1);
    freeze.setActive(true);
    s.frames(2);  // at most one physics step, then a frame step: both kinds of rule have run
    const Vec3 stopped = s.position();
    const Quat turned = s.orb.transform().rotation();
    s.physicsSteps(3);
    EXPECT_EQ(s.mover->speed, 0);
    EXPECT_EQ(s.position(), stopped);
    // The dot product is the cosine of half the angle between the rotations: three steps of 10
    // degrees give cos 15 = 0.966, well under the limit.
    EXPECT_LT(std::abs(glm::dot(s.orb.transform().rotation(), turned)), 0.9999f) << "still spinning";

    s.touch(pickup);
    // The contact writes the boost speed directly, even during a freeze; it lasts only until the
    // speed rule runs again.
    EXPECT_EQ(s.mover->speed, MoverScene<TypeParam>::Traits::constants.boostSpeed);
    s.frames(2);
    EXPECT_EQ(s.mover->speed, 0) << "the next rule run sets it back to 0";
}

}  // namespace
}  // namespace orbivore
