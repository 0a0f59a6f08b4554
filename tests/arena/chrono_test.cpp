// `Chrono`, the round's countdown clock.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "arena/catalogue.h"
#include "arena/chrono.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kPink{255, 105, 180, 255};
constexpr Color32 kYellow{255, 255, 0, 255};

// The clock object with its own label and tick sound, and the objects it shows and hides.
struct ClockScene {
    // The members below are set up before this body runs, in the order they stand; `t` leads
    // because the objects are made in it. `timerSeconds` and `myAudio` are left unset, since the
    // clock finds them on its own object.
    ClockScene() {
        SceneObject& clockObject = t.object("Clock");
        label = &t.add<TextLabel>(clockObject);
        tick = &t.add<SoundSource>(clockObject);
        chrono = &t.add<Chrono>(clockObject, [this](Chrono& c) {
            c.timesUp = timesUp.ref();
            c.ImageGO = image.ref();
            c.TimesUpText = timesUpText.ref();
            c.TimerPro = timerPro.ref();
        });
    }
    TestEngine t;
    SceneObject& timesUp = t.object("TimesUp", std::string(tags::TimesUp));
    SceneObject& image = t.object("ImageGO");
    SceneObject& timesUpText = t.object("TimesUpText");
    SceneObject& timerPro = t.object("TimerPro", "Untagged", false);
    TextLabel* label = nullptr;
    SoundSource* tick = nullptr;
    Chrono* chrono = nullptr;
};

// The clock starts at 61 s, so a frame of 0.25 s leaves 60.75, whose whole seconds read 01:00. The
// label is red and `TimerPro` hidden beforehand, so the black and the shown object can only come
// from the clock.
TEST(Chrono, TheStartStepHidesTheTimeUpObjectsAndTheFirstFrameReadsOneMinute) {
    ClockScene s;
    s.label->color = kRed;
    s.t.frame(0.25f);
    EXPECT_EQ(s.label->text, "01:00");
    EXPECT_EQ(s.label->color, kBlack);
    EXPECT_FALSE(s.t.world().exists(tags::TimesUp));
    EXPECT_FALSE(s.image.activeSelf());
    EXPECT_FALSE(s.timesUpText.activeSelf());
    EXPECT_TRUE(s.timerPro.activeSelf());
    EXPECT_EQ(s.chrono->timerSeconds.get(), s.label);
    EXPECT_EQ(s.chrono->myAudio.get(), s.tick);
}

struct ClockCase {
    int frames;  // of 0.25 s
    const char* text;
    Color32 color;
    float fontSize;
    float volume;
    bool timesUp;
};

class ChronoCountdown : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ChronoCountdown, ShowsTheRemainingTimeInTheStateItHasReached) {
    const ClockCase& c = GetParam();
    ClockScene s;
    s.t.frames(c.frames, 0.25f);
    EXPECT_EQ(s.label->text, c.text);
    EXPECT_EQ(s.label->color, c.color);
    EXPECT_EQ(s.label->fontSize, c.fontSize);
    EXPECT_EQ(s.tick->volume, c.volume);
    EXPECT_EQ(s.t.world().exists(tags::TimesUp), c.timesUp);
    EXPECT_EQ(s.image.activeSelf(), c.timesUp);
    EXPECT_EQ(s.timerPro.activeSelf(), !c.timesUp);
}

// Both limits belong to the later state: red, size 45 and volume 0.5 begin at exactly 15, and time
// is up at exactly 0. The end silences the tick but keeps the colour and size.
INSTANTIATE_TEST_SUITE_P(
    States, ChronoCountdown,
    ::testing::Values(ClockCase{183, "00:15", kBlack, 36, 0, false},   // 15.25 s left
                      ClockCase{184, "00:15", kRed, 45, 0.5f, false},  // exactly 15: the last seconds
                      ClockCase{243, "00:00", kRed, 45, 0.5f, false},  // 0.25 left
                      ClockCase{244, "00:00", kRed, 45, 0, true}));    // exactly 0: time is up

TEST(Chrono, AHundredthOfASecondLeftRaisesNothingAndAHundredthBelowZeroEndsTheRound) {
    ClockScene s;
    // This frame gets the start step done, so the timer can then be set by hand. 0.26 - 0.25
    // leaves 0.01, and the round still runs; 0.24 - 0.25 leaves -0.01, and rounding down makes -1
    // of both minutes and seconds.
    s.t.frame(0.25f);
    s.chrono->timer = 0.26f;
    s.t.frame(0.25f);
    EXPECT_EQ(s.label->text, "00:00");
    EXPECT_FALSE(s.t.world().exists(tags::TimesUp));
    s.chrono->timer = 0.24f;
    s.t.frame(0.25f);
    EXPECT_EQ(s.label->text, "-01:-01") << "both parts take the sign of the time";
    EXPECT_TRUE(s.t.world().exists(tags::TimesUp));
    EXPECT_TRUE(s.image.activeSelf());
    EXPECT_FALSE(s.timerPro.activeSelf());
}

struct BonusCase {
    const char* name;
    bool hola;
    bool hola2;
    float frameTime;
    Color32 color;
    float gainPerFrame;  // while the signals hold, whatever the frame time
};

class ChronoBonus : public ::testing::TestWithParam<BonusCase> {};

// The gain counts frames, not seconds, so the expected time depends on the rate. For one signal
// over 2 s, 60 frames at 30 Hz give 59 + 4.2 = 63.2, and 288 at 144 Hz give 59 + 20.16 = 79.16.
// With both signals the gain doubles and yellow wins over pink.
TEST_P(ChronoBonus, EachBonusSignalAddsSevenHundredthsOfASecondEveryFrame) {
    const BonusCase& c = GetParam();
    ClockScene s;
    // An inactive object isn't found by its tag, so the flag decides whether the signal is there.
    s.t.object("hola", std::string(tags::BonusTime), c.hola);
    s.t.object("hola2", std::string(tags::BonusTime2), c.hola2);
    // 2 divided by a float frame time may come out just below a whole number; a bare cast would
    // then lose a frame.
    const int frames = static_cast<int>(std::lround(2 / c.frameTime));  // 2 s
    s.t.frames(frames, c.frameTime);
    EXPECT_NEAR(s.chrono->timer, 61 - 2 + frames * c.gainPerFrame, 2e-3) << frames << " frames";
    EXPECT_EQ(s.label->color, c.color);
    EXPECT_EQ(s.label->fontSize, 36);
}

INSTANTIATE_TEST_SUITE_P(Signals, ChronoBonus,
                         ::testing::Values(BonusCase{"HolaAt30", true, false, 1.0f / 30, kPink, 0.07f},
                                           BonusCase{"HolaAt60", true, false, 1.0f / 60, kPink, 0.07f},
                                           BonusCase{"HolaAt144", true, false, 1.0f / 144, kPink, 0.07f},
                                           BonusCase{"Hola2At30", false, true, 1.0f / 30, kYellow, 0.07f},
                                           BonusCase{"Hola2At60", false, true, 1.0f / 60, kYellow, 0.07f},
                                           BonusCase{"Hola2At144", false, true, 1.0f / 144, kYellow, 0.07f},
                                           BonusCase{"BothAt30", true, true, 1.0f / 30, kYellow, 0.14f},
                                           BonusCase{"BothAt60", true, true, 1.0f / 60, kYellow, 0.14f},
                                           BonusCase{"BothAt144", true, true, 1.0f / 144, kYellow, 0.14f}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(Chrono, TheLabelShowsTheTimeBeforeTheSameFramesBonus) {
    ClockScene s;
    s.t.object("hola", std::string(tags::BonusTime));
    s.t.frame(0.25f);
    s.chrono->timer = 10.5f;
    s.t.frame(0.25f);
    EXPECT_EQ(s.label->text, "00:10");
    // 10.5 - 0.25 = 10.25 is what the label shows, and the 0.07 comes on top afterwards, giving
    // 10.32. The bonus changes the colour alone: the size stays at the 45 of the last seconds.
    EXPECT_FLOAT_EQ(s.chrono->timer, 10.32f);
    EXPECT_EQ(s.label->color, kPink) << "the bonus colour replaces the red of the last seconds";
    EXPECT_EQ(s.label->fontSize, 45);
}

TEST(Chrono, TimeUpStaysRaisedWhenABonusLiftsTheClockAboveZeroAgain) {
    ClockScene s;
    // Hidden at first, so the 244 frames bring the clock from 61 to exactly 0; ten frames of no
    // length then add 10 * 0.07 = 0.7 s.
    SceneObject& hola = s.t.object("hola", std::string(tags::BonusTime), false);
    s.t.frames(244, 0.25f);
    ASSERT_TRUE(s.t.world().exists(tags::TimesUp));
    hola.setActive(true);
    s.t.frames(10, 0.0f);  // the clock stands still; the bonus alone lifts it
    EXPECT_GT(s.chrono->timer, 0.5f);
    EXPECT_TRUE(s.t.world().exists(tags::TimesUp));
    EXPECT_FALSE(s.timerPro.activeSelf());
    EXPECT_EQ(s.tick->volume, 0);
}

TEST(Chrono, WithoutItsOwnLabelAndSoundTheClockStillRunsOut) {
    TestEngine t;
    SceneObject& timesUp = t.object("TimesUp", std::string(tags::TimesUp));
    t.add<Chrono>(t.object("Clock"), [&](Chrono& c) { c.timesUp = timesUp.ref(); });
    t.frames(244, 0.25f);
    EXPECT_TRUE(t.world().exists(tags::TimesUp));
    // Two warnings after 244 frames: the missing label and sound are not reported anew on each
    // frame.
    EXPECT_EQ(t.log().count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace orbivore
