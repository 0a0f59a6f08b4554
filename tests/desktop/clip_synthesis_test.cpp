// The synthesiser plays any clip's recipe: notes and repeats where the recipe puts them, a
// list of pitches in turn, the loudest sample at the recipe's peak.

#include "desktop/clip_synthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orbivore::testing {
namespace {

ClipLayer plainTone(double hertz) {
    ClipLayer layer;
    layer.pitch = {Glide::constant(hertz)};
    layer.gain = 1;
    layer.attack = 0;
    layer.release = 0;
    return layer;
}

// The loudest sample between two times.
float loudest(const std::vector<float>& samples, double from, double to) {
    const auto begin = static_cast<std::size_t>(from * desktop::kSampleRate);
    const auto end = std::min(samples.size(), static_cast<std::size_t>(to * desktop::kSampleRate));
    float peak = 0;
    for (std::size_t i = begin; i < end; ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// Sign changes between two times: twice the frequency of a tone, per second.
int crossings(const std::vector<float>& samples, double from, double to) {
    const auto begin = static_cast<std::size_t>(from * desktop::kSampleRate);
    const auto end = std::min(samples.size(), static_cast<std::size_t>(to * desktop::kSampleRate));
    int count = 0;
    for (std::size_t i = begin + 1; i < end; ++i)
        count += (samples[i - 1] < 0) != (samples[i] < 0);
    return count;
}

TEST(ClipRecipes, RepeatsSoundOnlyWhileTheyFitBeforeTheLayersEnd) {
    ClipLayer layer = plainTone(1000);
    layer.length = 0.05;
    layer.every = 0.2;
    layer.until = 0.5;
    const std::vector<float> samples = desktop::synthesiseClip({"blips", 1, {{layer}, 0.9, {}}});
    for (double start : {0.0, 0.2, 0.4})
        EXPECT_GT(loudest(samples, start, start + 0.05), 0.5f) << "a repeat at " << start;
    for (double start : {0.06, 0.26, 0.6, 0.8})
        EXPECT_EQ(loudest(samples, start, start + 0.1), 0) << "silence at " << start;
}

TEST(ClipRecipes, AListOfPitchesIsTakenInTurnOneARepeat) {
    ClipLayer layer = plainTone(0);
    layer.pitch = {Glide::constant(200), Glide::constant(400)};
    layer.every = 0.25;
    const std::vector<float> samples = desktop::synthesiseClip({"steps", 0.5f, {{layer}, 0.9, {}}});
    EXPECT_NEAR(crossings(samples, 0, 0.25), 100, 2);
    EXPECT_NEAR(crossings(samples, 0.25, 0.5), 200, 2);
}

TEST(ClipRecipes, TheLoudestSampleReachesThePeakAndAClipWithoutLayersBeeps) {
    const std::vector<float> quiet = desktop::synthesiseClip({"quiet", 0.2f, {{plainTone(300)}, 0.5, {}}});
    EXPECT_NEAR(loudest(quiet, 0, 0.2), 0.5f, 1e-6f);
    const std::vector<float> beep = desktop::synthesiseClip({"made by code", 0.5f});
    EXPECT_NEAR(loudest(beep, 0, 0.5), 0.9f, 1e-6f);
    EXPECT_NEAR(crossings(beep, 0, 0.5), 440, 2);
}

}  // namespace
}  // namespace orbivore::testing
