// The lane runner: lane changes on released arrow keys within the lanes' limits, jumps while
// "Jump" is held on ground, stop and start, and destroying what it touches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/player_control.h"
#include "input/runner_scene.h"
#include "platform/physics.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::releasing;
using testing::Runner;
using testing::runnerOnFloor;
using testing::TestEngine;

// The tests put a runner on the floor, let it settle, send single key taps and advance in steps of
// 0.02 s, so that expected speeds, distances and times can be worked out by hand. Besides the
// position they read the control's own state: the turning flags, targetPosition and moveDirection.
// The mover tells whether the runner is grounded, and the animation player's current clip and play
// count show which moves were accepted.
constexpr float kFrame = 0.02f;  // one physics step a frame

// Lets the runner settle onto the floor.
void settle(TestEngine& t) {
    // Five steps make 0.1 s, time enough to fall the 0.01 by which runnerOnFloor lifts the runner.
    t.frames(5, kFrame);
}

TEST(PlayerControl, ReleasingAnArrowKeyMovesTheRunnerOneLaneThatWay) {
    struct Case {
        std::string name;
        int key;
        float end;
        const char* animation;
    };
    const std::vector<Case> cases = {
        {"left", keys::LeftArrow, -3, "Slide left"},
        {"right", keys::RightArrow, 1, "Slide right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        // Starting at -1 with lanes 2 apart, left ends at -3 and right at 1.
        Runner runner = runnerOnFloor(t, -1, 2);
        settle(t);
        t.frame(kFrame, releasing(c.key));
        EXPECT_EQ(runner.animation->current(), c.animation);
        // 60 frames are 1.2 s. Starting at speed 3 and gaining 20 per second, 2 units take about
        // 0.32 s, since 3t + 10t² = 2.
        t.frames(60, kFrame);
        EXPECT_EQ(runner.x(), c.end) << "snapped onto the lane exactly";
        EXPECT_FALSE(runner.control->turningLeft || runner.control->turningRight);
        // A sideways speed left over after arrival would carry the runner off its lane.
        EXPECT_EQ(runner.control->moveDirection.x, 0);
        EXPECT_TRUE(runner.mover->isGrounded()) << "it kept running on the floor";
    }
}

TEST(PlayerControl, ALaneChangeSpeedsUpSidewaysUntilItReachesTheLane) {
    TestEngine t;
    Runner runner = runnerOnFloor(t, 0);
    settle(t);
    t.frame(kFrame, releasing(keys::LeftArrow));
    EXPECT_TRUE(runner.control->turningLeft);
    EXPECT_FLOAT_EQ(runner.control->targetPosition, -1);
    // The tap's own frame already includes one step of acceleration: -3 - 20 * 0.02 = -3.4.
    EXPECT_FLOAT_EQ(runner.control->moveDirection.x, -3 - 20 * kFrame);
    float speed = runner.control->moveDirection.x;
    int frames = 1;
    // The frame limit ends the loop if the runner never reaches its lane.
    while (runner.control->turningLeft && frames < 100) {
        t.frame(kFrame, releasing(keys::RightArrow));  // ignored while changing lanes
        ++frames;
        // The frame that arrives also ends the turn, so the speed rule is checked only while the
        // turn goes on.
        if (runner.control->turningLeft) {
            EXPECT_FLOAT_EQ(runner.control->moveDirection.x, speed - 20 * kFrame);
            speed = runner.control->moveDirection.x;
        }
    }
    EXPECT_EQ(runner.x(), -1);
    EXPECT_FALSE(runner.control->turningRight);
    // One unit takes about 0.2 s, as 3t + 10t² = 1, which is some 10 frames; 20 leaves room for
    // stepping.
    EXPECT_LT(frames, 20);
}

TEST(PlayerControl, AChangeThatWouldLeaveTheLanesIsRefusedButKeepsItsTarget) {
    struct Case {
        std::string name;
        float x;
        int key;
        bool accepted;
        float target;
    };
    // The lanes run from -6 to 1 with both ends allowed: -5.5 - 1 = -6.5 and 0.5 + 1 = 1.5 fall
    // outside. A refused change still writes targetPosition, so only the turning flags tell
    // whether a change is under way.
    const std::vector<Case> cases = {
        {"left from -5.5", -5.5f, keys::LeftArrow, false, -6.5f},
        {"right from 0.5", 0.5f, keys::RightArrow, false, 1.5f},
        {"right from 0 onto the limit", 0, keys::RightArrow, true, 1},
        {"left from -5 onto the limit", -5, keys::LeftArrow, true, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        Runner runner = runnerOnFloor(t, c.x);
        settle(t);
        t.frame(kFrame, releasing(c.key));
        EXPECT_EQ(runner.control->turningLeft || runner.control->turningRight, c.accepted);
        EXPECT_FLOAT_EQ(runner.control->targetPosition, c.target);
        EXPECT_EQ(runner.animation->playCount(), c.accepted ? 1 : 0);
    }
}

TEST(PlayerControl, HoldingJumpJumpsAtEveryLandingAndGravityBringsItBack) {
    TestEngine t(1, testing::gameConfiguration());
    Runner runner = runnerOnFloor(t, 0);
    settle(t);
    engine::InputFrame press;
    press.keysPressed = {keys::Space};
    t.frame(kFrame, press);
    EXPECT_EQ(runner.animation->current(), "Slide up");
    EXPECT_GT(runner.y(), 0.1f);
    float highest = 0;
    int landings = 0;
    bool airborne = true;
    // Space is not listed again in these frames but counts as held until a frame releases it. The
    // loop covers 3 s, and a jump lasts about 2 * 8 / 20 = 0.8 s.
    for (int frame = 0; frame < 150; ++frame) {
        t.frame(kFrame);
        highest = std::max(highest, runner.y());
        // Only the change from airborne to near the floor counts, so several low frames in a row
        // make one landing.
        if (airborne && runner.y() < 0.05f) ++landings;
        airborne = runner.y() >= 0.05f;
    }
    // 64 / 40 gives 1.6; the tolerance allows for the height being sampled and integrated in
    // steps.
    EXPECT_NEAR(highest, 8.0f * 8 / (2 * 20), 0.2f) << "jumpSpeed squared over twice the gravity";
    EXPECT_GE(landings, 2);
    EXPECT_GE(runner.animation->playCount(), 3) << "a new jump at each landing";
    EXPECT_GE(runner.y(), 0) << "never below the floor";

    engine::InputFrame letGo;
    letGo.keysReleased = {keys::Space};
    t.frame(kFrame, letGo);
    // 1.2 s outlasts a whole jump, so the runner lands even if it had only just taken off.
    t.frames(60, kFrame);
    EXPECT_NEAR(runner.y(), 0, 0.02f) << "back on the floor once let go";
    EXPECT_TRUE(runner.mover->isGrounded());
}

TEST(PlayerControl, StoppedDuringALaneChangeItWaitsAndGoesOnWhereItWasOnceStarted) {
    TestEngine t;
    Runner runner = runnerOnFloor(t, 0, 2);
    settle(t);
    t.frame(kFrame, releasing(keys::LeftArrow));
    t.frames(3, kFrame);
    runner.control->stop();
    const float x = runner.x();
    const Vec3 velocity = runner.control->moveDirection;
    t.frames(20, kFrame);
    // A tap while stopped must neither move the runner nor replace the pending left turn.
    t.frame(kFrame, releasing(keys::RightArrow));
    EXPECT_EQ(runner.x(), x);
    // The velocity is kept through the stop, so the change resumes at the speed it had reached.
    EXPECT_EQ(runner.control->moveDirection, velocity);
    EXPECT_TRUE(runner.control->turningLeft);
    runner.control->start();
    // 0.8 s is more than a full 2-unit change needs, so the rest of one surely fits.
    t.frames(40, kFrame);
    EXPECT_EQ(runner.x(), -2);
}

TEST(PlayerControl, DestroysWhateverColliderItTouchesButNeverTheGroundItStandsOn) {
    TestEngine t;
    Runner runner = runnerOnFloor(t, 0);
    SceneObject& pickup = t.object("Pickup");
    // The pickup starts 3 units ahead, out of reach, so it is still there after settling.
    pickup.transform().setPosition({0, 1, 3});
    t.add<SphereTrigger>(pickup);
    settle(t);
    ASSERT_TRUE(t.world().findByName("Pickup"));
    pickup.transform().setPosition({0, 1, 0.5f});
    t.frame(kFrame);
    t.frame(kFrame);
    EXPECT_FALSE(t.world().findByName("Pickup"));
    EXPECT_TRUE(t.world().findByName("Ground"));
    EXPECT_TRUE(runner.mover->isGrounded());
}

TEST(PlayerControl, WithoutACharacterMoverItStandsStillAndSaysSoOnce) {
    TestEngine t;
    SceneObject& object = t.object("Runner");
    t.add<PlayerControl>(object);
    // Several frames are run so that a warning repeated each frame would push the count above one.
    t.frames(3, kFrame);
    EXPECT_EQ(object.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(t.log().count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace orbivore
