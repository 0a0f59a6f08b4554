// Long clips made on threads of their own come back once: as the samples the synthesiser
// makes on the spot, or a tune as its plan, whose stream reads the same samples.

#include "desktop/background_synthesis.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string_view>

#include "desktop/clip_synthesis.h"

namespace orbivore::testing {
namespace {

// Starts clips on a BackgroundSynthesis and compares what take hands back with what synthesisePcm
// makes directly from the same recipe. Clips are known by name: start begins one, take gives it
// out once, and drop gives it up. The tests call take right after start, so it has to wait for a
// clip still being made. Plain tones come back as samples, a tune as a plan to be read through a
// TuneStream.
AudioClipRef tone(const char* name, double hertz) {
    ClipLayer layer;
    layer.pitch = {Glide::constant(hertz)};
    return std::make_shared<const AudioClip>(name, 3.0f, ClipRecipe{{layer}, 0.8, {}});
}

std::optional<std::vector<std::int16_t>> samplesOf(const AudioClip& clip) {
    return desktop::synthesisePcm(clip);
}

// Empty when the name has nothing to give. Taking uses the clip up, so a second call for the same
// name finds none.
std::optional<std::vector<std::int16_t>> samplesTaken(desktop::BackgroundSynthesis& background,
                                                      std::string_view name) {
    std::optional<desktop::MadeClip> made = background.take(name);
    if (!made) return std::nullopt;
    EXPECT_FALSE(made->tune) << name << " is no tune";
    return made->samples;
}

TEST(BackgroundSynthesis, GivesEachClipOnceAsTheSynthesiserMakesIt) {
    desktop::BackgroundSynthesis background;
    const AudioClipRef low = tone("low", 220);
    const AudioClipRef high = tone("high", 880);
    background.start(low, desktop::kSampleRate);
    background.start(high, desktop::kSampleRate);
    EXPECT_TRUE(background.making("low"));
    // Taken in the opposite order to the starts: the name decides which clip comes back, not its
    // place in line.
    EXPECT_EQ(samplesTaken(background, "high"), samplesOf(*high));
    EXPECT_EQ(samplesTaken(background, "low"), samplesOf(*low));
    EXPECT_FALSE(background.making("low"));
    EXPECT_EQ(samplesTaken(background, "low"), std::nullopt) << "taken once";
    EXPECT_EQ(samplesTaken(background, "never started"), std::nullopt);
}

TEST(BackgroundSynthesis, AClipStartedAgainOrDroppedGivesOnlyItsLatestRecipe) {
    desktop::BackgroundSynthesis background;
    background.start(tone("tune", 220), desktop::kSampleRate);
    // Same name, other pitch: the 440 Hz recipe must replace the 220 Hz one still under way.
    const AudioClipRef again = tone("tune", 440);
    background.start(again, desktop::kSampleRate);
    EXPECT_EQ(samplesTaken(background, "tune"), samplesOf(*again));
    background.start(again, desktop::kSampleRate);
    background.drop("tune");
    EXPECT_EQ(samplesTaken(background, "tune"), std::nullopt);
    // Left running: destruction stops it and waits.
    background.start(again, desktop::kSampleRate);
}

TEST(BackgroundSynthesis, GivesATuneAsItsPlanWhoseStreamReadsItsSamples) {
    ClipLayer pluck;
    pluck.decay = 0.05;
    ClipVoice voice{{pluck}, 1, {{0, 0.1, 440}, {0.1, 0.1, 660}, {0.2, 0.3, 440}}};
    // A tune carries its sound in voices and has no layers of its own, the reverse of what tone
    // builds.
    const auto tune = std::make_shared<const AudioClip>("tune", 0.5f, ClipRecipe{{}, 0.8, {voice}});
    ASSERT_TRUE(desktop::isTune(*tune));
    desktop::BackgroundSynthesis background;
    background.start(tune, desktop::kSampleRate);
    std::optional<desktop::MadeClip> made = background.take("tune");
    ASSERT_TRUE(made && made->tune);
    EXPECT_TRUE(made->samples.empty()) << "a tune is not held whole";
    desktop::TuneStream stream(made->tune);
    // Sized to the whole stream, so a single read must fill it and the last comparison covers the
    // length as well as the samples.
    std::vector<std::int16_t> read(stream.length());
    EXPECT_EQ(stream.read(read), read.size());
    EXPECT_EQ(read, desktop::synthesisePcm(*tune));
}

}  // namespace
}  // namespace orbivore::testing
