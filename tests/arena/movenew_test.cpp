// `Movenew`: play frozen at the start step, the speed rule in the frame step, time-up.

#include <gtest/gtest.h>

#include "mover_scene.h"

namespace orbivore {
namespace {

using testing::kFrameTime;
using testing::MoverScene;

// Checks the order in which Movenew's start, physics and frame steps write the speed, and that
// play stays frozen until something else resumes it. This first test calls frame() directly
// because begin() would set the time scale to 1; the later ones use begin() and count physics
// steps. Its twenty frames with a distant pointer run no physics step, so the orb stays put.
TEST(Movenew, FreezesTheTimeScaleAtItsStartStepAndNeverResumesItItself) {
    MoverScene<Movenew> s;
    s.t.frame(kFrameTime);
    EXPECT_EQ(s.t.clock().timeScale(), 0);
    EXPECT_EQ(s.mover->speed, 7.5f);
    engine::InputFrame far;
    far.pointer = Vec2(640 + 20, 360);
    for (int i = 0; i < 20; ++i)
        s.t.frame(kFrameTime, far);
    EXPECT_EQ(s.t.clock().timeScale(), 0);
    EXPECT_EQ(s.counter->count(), 0);
    EXPECT_EQ(s.position(), Vec3(0));
}

TEST(Movenew, TheBoostEndSpeedHoldsUntilTheNextFrameStep) {
    MoverScene<Movenew> s;
    SceneObject& pickup = s.t.object("Pickup", std::string(tags::Food3));
    s.begin();
    s.touch(pickup);
    s.physicsSteps(256);
    // The counter recorded 7 inside the physics step; by the time the frame returns, the speed is
    // already 7.5 again.
    EXPECT_EQ(s.counter->speeds.back(), 7) << "set by the physics step that ends the boost";
    EXPECT_EQ(s.mover->speed, 7.5f) << "restored by the frame step of the same frame";
}

TEST(Movenew, TimeUpStopsTheOrbAndHidesBlueWhileBlue2StaysUntilTheBoostEnds) {
    MoverScene<Movenew> s;
    SceneObject& pickup = s.t.object("Pickup", std::string(tags::Food3));
    SceneObject& timesUp = s.t.object("TimesUp", std::string(tags::TimesUp), false);
    s.begin();
    s.pointAt({30, 0});
    s.touch(pickup);
    // Taken at the pickup, to tell later how many boost steps have run.
    const int touchedAt = s.counter->count();
    s.physicsSteps(64);  // one second into the boost
    timesUp.setActive(true);
    s.frames(1);
    EXPECT_EQ(s.mover->speed, 0);
    EXPECT_FALSE(s.boostVisual.activeSelf());
    EXPECT_TRUE(s.boostVisual2.activeSelf());
    EXPECT_TRUE(s.mover->boosting);

    const Vec3 stopped = s.position();
    // The single frame above may or may not have included a physics step, so the remainder is
    // computed: with 65 steps done, 190 are left to reach 255.
    s.physicsSteps(255 - (s.counter->count() - touchedAt));  // the boost's last step still to come
    EXPECT_EQ(s.position(), stopped);
    EXPECT_TRUE(s.boostVisual2.activeSelf());
    // Step 256 completes 256/64 = 4 seconds and ends the boost.
    s.physicsSteps(1);
    EXPECT_FALSE(s.boostVisual2.activeSelf());
    s.frames(1);
    EXPECT_EQ(s.mover->speed, 0) << "the time-up rule wins over the boost-end speed";
}

}  // namespace
}  // namespace orbivore
