// Long clips made on threads of their own come back whole, once, as the samples the
// synthesiser makes on the spot.

#include "desktop/background_synthesis.h"

#include <gtest/gtest.h>

#include <memory>

#include "desktop/clip_synthesis.h"

namespace orbivore::testing {
namespace {

AudioClipRef tone(const char* name, double hertz) {
    ClipLayer layer;
    layer.pitch = {Glide::constant(hertz)};
    return std::make_shared<const AudioClip>(name, 3.0f, ClipRecipe{{layer}, 0.8, {}});
}

std::vector<std::int16_t> samplesOf(const AudioClip& clip) {
    return desktop::synthesisePcm(clip);
}

TEST(BackgroundSynthesis, GivesEachClipOnceAsTheSynthesiserMakesIt) {
    desktop::BackgroundSynthesis background;
    const AudioClipRef low = tone("low", 220);
    const AudioClipRef high = tone("high", 880);
    background.start(low, desktop::kSampleRate);
    background.start(high, desktop::kSampleRate);
    EXPECT_TRUE(background.making("low"));
    EXPECT_EQ(background.take("high"), samplesOf(*high));
    EXPECT_EQ(background.take("low"), samplesOf(*low));
    EXPECT_FALSE(background.making("low"));
    EXPECT_EQ(background.take("low"), std::nullopt) << "taken once";
    EXPECT_EQ(background.take("never started"), std::nullopt);
}

TEST(BackgroundSynthesis, AClipStartedAgainOrDroppedGivesOnlyItsLatestRecipe) {
    desktop::BackgroundSynthesis background;
    background.start(tone("tune", 220), desktop::kSampleRate);
    const AudioClipRef again = tone("tune", 440);
    background.start(again, desktop::kSampleRate);
    EXPECT_EQ(background.take("tune"), samplesOf(*again));
    background.start(again, desktop::kSampleRate);
    background.drop("tune");
    EXPECT_EQ(background.take("tune"), std::nullopt);
    // Left running: destruction stops it and waits.
    background.start(again, desktop::kSampleRate);
}

}  // namespace
}  // namespace orbivore::testing
