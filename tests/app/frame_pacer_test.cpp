// The window loop's pacing, on a fake clock: fixed engine frames whatever the display's
// rate, a cap after a stall, and the clock holding presents that do not wait.

#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fake_window.h"

namespace orbivore::app {
namespace {

using testing::FakeClock;

constexpr double kFrame = 1.0 / 60;

// The bounds are 60 divided by the refresh rate, rounded down and up. At 24 Hz that is 2.5, so 2
// or 3 engine frames fall due; at 144 Hz it is about 0.42, so 0 or 1.
struct DisplayRate {
    double hertz;
    int fewestFrames;  // engine frames per displayed frame
    int mostFrames;
};

class FramePacing : public ::testing::TestWithParam<DisplayRate> {};

TEST_P(FramePacing, EveryDisplayRateRunsSixtyEngineFramesASecond) {
    const DisplayRate rate = GetParam();
    FakeClock clock;
    FramePacer pacer(clock, kFrame, {true, 1 / rate.hertz});
    int frames = 0;
    const int displayed = static_cast<int>(std::lround(10 * rate.hertz));  // 10 s
    for (int i = 0; i < displayed; ++i) {
        const int due = pacer.beginDisplayedFrame();
        // The first displayed frame is outside the bounds because no time has passed yet. It gets
        // one engine frame, which at 30 Hz is below the usual two.
        if (i > 0) {
            EXPECT_GE(due, rate.fewestFrames) << "displayed frame " << i;
            EXPECT_LE(due, rate.mostFrames) << "displayed frame " << i;
        }
        frames += due;
        clock.advance(1 / rate.hertz);  // the present waits for the next refresh
        pacer.presented();
    }
    // The tolerance covers that first frame: at 30 Hz the sum is 1 + 299 * 2 = 599.
    EXPECT_NEAR(frames, 600, 1);
    EXPECT_FALSE(pacer.pacedByClock());
    EXPECT_EQ(clock.slept(), 0) << "presents that wait need no sleep";
}

INSTANTIATE_TEST_SUITE_P(Displays, FramePacing,
                         ::testing::Values(DisplayRate{30, 2, 2}, DisplayRate{60, 1, 1},
                                           DisplayRate{75, 0, 1}, DisplayRate{144, 0, 1},
                                           DisplayRate{240, 0, 1}, DisplayRate{24, 2, 3}),
                         [](const auto& instance) {
                             // Test names may hold only letters, digits and underscores, so the
                             // rate is cut to a whole number. Two rates with the same whole part
                             // would clash.
                             return std::to_string(static_cast<int>(instance.param.hertz)) + "Hz";
                         });

TEST(FramePacer, AfterAStallATenthOfASecondRunsAndTheRestOfTheBacklogIsDropped) {
    FakeClock clock;
    FramePacer pacer(clock, kFrame, {true, kFrame});
    EXPECT_EQ(pacer.beginDisplayedFrame(), 1) << "the first displayed frame shows a first engine frame";
    clock.advance(kFrame);
    pacer.presented();
    EXPECT_EQ(pacer.beginDisplayedFrame(), 1);
    clock.advance(2.0);  // a dragged window
    pacer.presented();
    // Two seconds is a backlog of 120 engine frames, but a tenth of a second at 60 a second allows
    // only 6.
    EXPECT_EQ(pacer.beginDisplayedFrame(), 6);
    EXPECT_EQ(pacer.maxFramesPerDisplay(), 6);
    // If the other 114 frames were kept, these ordinary refreshes would return more than 1 until
    // the backlog was gone.
    for (int i = 0; i < 5; ++i) {
        clock.advance(kFrame);
        pacer.presented();
        EXPECT_EQ(pacer.beginDisplayedFrame(), 1) << "nothing of the stall is left over";
    }
}

struct UnwaitedPresents {
    const char* name;
    bool vsyncReported;
};

// Both cases run the same loop. Only what the display claims about vsync differs, so the pacer has
// to notice from the timing that reported vsync is not happening.
class PresentsThatDoNotWait : public ::testing::TestWithParam<UnwaitedPresents> {};

TEST_P(PresentsThatDoNotWait, AreHeldToTheRefreshRateByTheClock) {
    FakeClock clock;
    FramePacer pacer(clock, kFrame, {GetParam().vsyncReported, kFrame});
    const double start = clock.now();
    int displayed = 0, frames = 0;
    // Time moves only by the 4 ms of drawing and by what the pacer sleeps, so the number of
    // displayed frames measures the pacing directly.
    while (clock.now() - start < 10) {
        frames += pacer.beginDisplayedFrame();
        ++displayed;
        clock.advance(0.004);  // drawing; the present returns at once
        pacer.presented();
    }
    EXPECT_TRUE(pacer.pacedByClock());
    // Without pacing this would be 2500 displayed frames.
    EXPECT_NEAR(displayed, 600, 10);
    EXPECT_NEAR(frames, 600, 2);
    // Each frame of about 16.7 ms has 4 ms of drawing and leaves about 12.7 ms to sleep. Over 10 s
    // that is about 7.6 s, a little above the bound of 7.
    EXPECT_GT(clock.slept(), 10 * 0.7) << "the loop sleeps instead of spinning";
}

INSTANTIATE_TEST_SUITE_P(Renderers, PresentsThatDoNotWait,
                         ::testing::Values(UnwaitedPresents{"VsyncReportedButNotDone", true},
                                           UnwaitedPresents{"NoVsync", false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Each picture takes two refreshes, so presents come later than the refresh rate asks, not sooner.
// The pacer must not take this for a display that does not wait, since added sleep would slow the
// game further.
TEST(FramePacer, ASlowGameOnADisplayThatWaitsIsNotHeldBack) {
    FakeClock clock;
    FramePacer pacer(clock, kFrame, {true, kFrame});
    for (int i = 0; i < 50; ++i) {
        pacer.beginDisplayedFrame();
        clock.advance(2 * kFrame);  // every picture misses a refresh
        pacer.presented();
    }
    EXPECT_FALSE(pacer.pacedByClock());
    EXPECT_EQ(clock.slept(), 0);
}

}  // namespace
}  // namespace orbivore::app
