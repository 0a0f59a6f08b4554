// `TimerScript`, the count-up label.

#include <gtest/gtest.h>

#include "arena/timer_script.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// One run of the label: the elapsed time is quarterSeconds * 0.25 + rest. Quarters are exact in
// binary, so hundreds of frames add up without drift, and only the single last frame brings a
// rounded value.
struct ElapsedCase {
    int quarterSeconds;  // frames of 0.25 s after the start frame
    float rest;          // one last shorter frame
    const char* text;
};

class TimerScriptLabel : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(TimerScriptLabel, ShowsWholeMinutesAndRoundedSeconds) {
    const ElapsedCase& c = GetParam();
    TestEngine t;
    auto& label = t.add<TextLabel>(t.object("Elapsed"));
    auto& script = t.add<TimerScript>(
        t.object("Timer"), [&](TimerScript& s) { s.timerText = label.object().componentRef<TextLabel>(); });
    // This frame runs the start step, so its 0.25 s must not count as elapsed. With 238 quarters
    // and a rest of 0.2 the label sees 59.7 s: no whole minute yet, while the seconds round to 60.
    t.frame(0.25f);
    EXPECT_EQ(script.startTime, 0.25) << "the game time at the start step";
    t.frames(c.quarterSeconds, 0.25f);
    // A rest of zero runs no extra frame, so those cases end exactly on a quarter.
    if (c.rest > 0) t.frame(c.rest);
    EXPECT_EQ(label.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Times, TimerScriptLabel,
                         ::testing::Values(ElapsedCase{0, 0, "00:00"},
                                           ElapsedCase{500, 0.2f, "02:05"},  // 125.2 s
                                           ElapsedCase{238, 0.2f, "00:60"},  // 59.7 s: seconds round up
                                           ElapsedCase{240, 0, "01:00"}));   // 60 s

}  // namespace
}  // namespace orbivore
