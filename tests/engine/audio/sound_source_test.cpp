// Sound sources that start by themselves: once when their object is first shown, or every
// time it is shown.

#include <gtest/gtest.h>

#include "platform/audio.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

struct SelfStart {
    const char* name;
    bool playOnStart;
    bool playOnShow;
    // The plays counted after three showings. With both flags set it is 3, not 4: the first
    // showing plays once, not once for each flag.
    int playsAfterThreeShowings;
};

class SoundSourceStart : public ::testing::TestWithParam<SelfStart> {};

TEST_P(SoundSourceStart, AHiddenObjectShownThreeTimesPlaysAsItsFlagsSay) {
    TestEngine t;
    SceneObject& signal = t.object("Signal", "Untagged", false);
    SoundSource& source = t.add<SoundSource>(signal, [](SoundSource& s) {
        s.playOnStart = GetParam().playOnStart;
        s.playOnShow = GetParam().playOnShow;
    });
    t.frame();
    EXPECT_EQ(source.playCount(), 0) << "nothing plays while the object is hidden";
    for (int showing = 0; showing < 3; ++showing) {
        signal.setActive(true);
        // Each change of state gets a frame of its own, so the engine meets three separate
        // showings and three hidings between them, not several changes within one frame.
        t.frame();
        signal.setActive(false);
        t.frame();
    }
    EXPECT_EQ(source.playCount(), GetParam().playsAfterThreeShowings);
}

// GoogleTest joins the name returned by the last argument to the test's name, so each one must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Flags, SoundSourceStart,
                         ::testing::Values(SelfStart{"Neither", false, false, 0},
                                           SelfStart{"PlayOnStartOnlyTheFirstTime", true, false, 1},
                                           SelfStart{"PlayOnShowEveryTime", false, true, 3},
                                           SelfStart{"BothEveryTime", true, true, 3}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace orbivore
