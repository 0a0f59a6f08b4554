// The start countdowns freeze play in real time while frames keep coming, and their display
// counts the seconds down.

#include <gtest/gtest.h>

#include "modes/countdown3.h"
#include "modes/countdown_digits.h"
#include "modes/old_delayedstart.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Stands in for the round clock and the movers: counts its frame steps and the scaled
// time it has seen.
class PlayProbe : public Component {
public:
    int frames = 0;
    double scaledSeconds = 0;

protected:
    void onFrame() override {
        ++frames;
        scaledSeconds += time().deltaTime();
    }
};

// Frames of a quarter second add up exactly, so real-time ends fall on frame edges.
constexpr float kQuarter = 0.25f;

template <class Countdown>
struct CountdownScene {
    explicit CountdownScene(float timez) {
        display = t.object("countDown").ref();
        holder = t.object("Countdown").ref();
        countdown = &t.add<Countdown>(*holder, [&](Countdown& c) {
            c.countDown = display;
            c.timez = timez;
        });
        probe = &t.add<PlayProbe>(t.object("Play"));
    }
    TestEngine t;
    ObjectRef display;
    ObjectRef holder;
    Countdown* countdown = nullptr;
    PlayProbe* probe = nullptr;
};

TEST(Countdown3, FreezesPlayForTimezRealSecondsWhileFramesGoOnThenResumes) {
    CountdownScene<countdown3> scene(3);
    // The start frame's time was measured before the start step froze play.
    scene.t.frame(kQuarter);
    const double scaledAtStart = scene.probe->scaledSeconds;
    scene.t.frames(11, kQuarter);  // 2.75 real seconds after the start step
    EXPECT_FLOAT_EQ(scene.t.clock().timeScale(), 0);
    EXPECT_DOUBLE_EQ(scene.probe->scaledSeconds, scaledAtStart) << "scaled time stood still";
    EXPECT_EQ(scene.probe->frames, 12) << "frames kept coming";
    EXPECT_TRUE(scene.display.isActive());

    scene.t.frame(kQuarter);  // 3 real seconds after the start step
    EXPECT_FLOAT_EQ(scene.t.clock().timeScale(), 1);
    EXPECT_FALSE(scene.display.isActive());
    scene.t.frame(kQuarter);
    EXPECT_DOUBLE_EQ(scene.probe->scaledSeconds, scaledAtStart + kQuarter) << "play runs normally";
}

TEST(Countdown3, ATimezOfZeroOrLessNeverFreezesAFrame) {
    for (float timez : {0.0f, -1.0f}) {
        CountdownScene<countdown3> scene(timez);
        scene.t.frame(kQuarter);
        EXPECT_FLOAT_EQ(scene.t.clock().timeScale(), 1) << timez;
        EXPECT_FALSE(scene.display.isActive()) << timez;
    }
}

TEST(Countdown3, HidingItWhileItWaitsLeavesPlayFrozen) {
    CountdownScene<countdown3> scene(1);
    scene.t.frames(2, kQuarter);
    scene.holder.setActive(false);
    scene.t.frames(8, kQuarter);
    scene.holder.setActive(true);
    scene.t.frames(8, kQuarter);
    EXPECT_FLOAT_EQ(scene.t.clock().timeScale(), 0) << "a stopped sequence stays stopped";
    EXPECT_TRUE(scene.display.isActive());
}

TEST(OldDelayedstart, ShowsItsDisplayAfterTheWaitAndLeavesPlayFrozen) {
    CountdownScene<oldDelayedstart> scene(2);
    scene.display.setActive(false);
    scene.t.frame(kQuarter);
    const double scaledAtStart = scene.probe->scaledSeconds;
    scene.t.frames(7, kQuarter);
    EXPECT_FALSE(scene.display.isActive());
    scene.t.frame(kQuarter);  // 2 real seconds after the start step
    EXPECT_TRUE(scene.display.isActive());
    scene.t.frames(8, kQuarter);
    EXPECT_FLOAT_EQ(scene.t.clock().timeScale(), 0);
    EXPECT_DOUBLE_EQ(scene.probe->scaledSeconds, scaledAtStart);
}

TEST(OldDelayedstart, ATimezOfZeroShowsTheDisplayInTheStartStepAndStaysFrozen) {
    CountdownScene<oldDelayedstart> scene(0);
    scene.display.setActive(false);
    scene.t.frame(kQuarter);
    EXPECT_TRUE(scene.display.isActive());
    EXPECT_FLOAT_EQ(scene.t.clock().timeScale(), 0);
}

TEST(CountdownDigits, TheDisplayCountsThreeTwoOneInRealTimeUntilTheCountdownHidesIt) {
    CountdownScene<countdown3> scene(3);
    TextLabel& label = scene.t.add<TextLabel>(*scene.display, [](TextLabel& l) { l.text = "GET READY"; });
    scene.t.add<CountdownDigits>(*scene.display, [](CountdownDigits& d) { d.seconds = 3; });
    std::string shown;
    for (int frame = 0; frame < 12; ++frame) {  // the start frame, then 2.75 real seconds
        scene.t.frame(kQuarter);
        shown += label.text;
    }
    EXPECT_EQ(shown, "333322221111") << "each whole second of the wait, rounded up";
    EXPECT_TRUE(scene.display.isActive());
    scene.t.frame(kQuarter);
    EXPECT_FALSE(scene.display.isActive()) << "the countdown hides it when play resumes";
    EXPECT_EQ(label.text, "1") << "nothing more is written once the wait is over";
}

}  // namespace
}  // namespace orbivore
