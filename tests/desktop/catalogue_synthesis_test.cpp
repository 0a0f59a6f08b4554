// The game's own clips, listened to by numbers: every clip exactly its length, starting and
// ending in silence below full scale; the tunes loop without a click, sit on zero, and play
// quieter than the effects over them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "desktop/clip_levels.h"
#include "desktop/clip_synthesis.h"
#include "engine/content/clip_catalogue.h"

namespace orbivore::testing {
namespace {

const std::set<std::string> kTunes{"MenuMusic", "PlayMusic", "BattleMusic", "EndingMusic"};

struct Made {
    AudioClip clip;
    std::vector<float> samples;
    desktop::ClipLevels levels;
};

// The game's clip catalogue, made into samples.
std::vector<Made> catalogue() {
    auto read = engine::readClipCatalogue(std::filesystem::path(ORBIVORE_CONTENT_DIR) / "clips.json");
    EXPECT_TRUE(read.ok()) << read.error();
    std::vector<Made> made;
    if (!read.ok()) return made;
    for (AudioClip& clip : read.value()) {
        std::vector<float> samples = desktop::synthesiseClip(clip);
        const desktop::ClipLevels levels = desktop::measureClip(samples, desktop::kSampleRate);
        made.push_back({std::move(clip), std::move(samples), levels});
    }
    return made;
}

TEST(ClipSynthesis, EveryClipOfTheCatalogueIsAudibleExactlyItsLengthAndStartsAndEndsInSilence) {
    const std::vector<Made> clips = catalogue();
    EXPECT_FALSE(clips.empty());
    for (const Made& made : clips) {
        const std::string& name = made.clip.name;
        EXPECT_EQ(made.samples.size(),
                  static_cast<std::size_t>(std::lround(made.clip.length * desktop::kSampleRate)))
            << name;
        EXPECT_TRUE(std::all_of(made.samples.begin(), made.samples.end(), [](float s) {
            return std::isfinite(s);
        })) << name;
        EXPECT_GT(made.levels.peak, 0.45f) << name;
        EXPECT_LE(made.levels.peak, 0.95f) << name << " leaves no room below full scale";
        EXPECT_LT(std::abs(made.samples.front()), 0.01f) << name << " starts on a click";
        EXPECT_LT(std::abs(made.samples.back()), 0.01f) << name << " is cut off at its end";
        EXPECT_LT(std::abs(made.levels.offset), 0.01f) << name << " sits off zero";
        EXPECT_EQ(desktop::wavFile(made.samples).size(), 44 + 2 * made.samples.size()) << name;
    }
}

TEST(CatalogueTunes, LoopSeamlesslyForHalfAMinuteQuieterThanTheEffects) {
    const std::vector<Made> clips = catalogue();
    std::set<std::string> tunes;
    float loudestTune = 0;
    for (const Made& made : clips) {
        if (!kTunes.count(made.clip.name)) continue;
        const std::string& name = made.clip.name;
        tunes.insert(name);
        EXPECT_FALSE(made.clip.recipe.voices.empty()) << name << " is a tune of voices";
        EXPECT_GE(made.clip.length, 20) << name;
        EXPECT_LE(made.clip.length, 40) << name;
        EXPECT_LT(made.levels.seam, 0.01f) << name << " clicks where it starts over";
        EXPECT_LT(std::abs(made.levels.offset), 0.002f) << name << " sits off zero as it plays on";
        EXPECT_LE(made.levels.peak, 0.7f) << name;
        EXPECT_GE(made.levels.rms, 0.08f) << name << " is too quiet to follow";
        EXPECT_LE(made.levels.rms, 0.2f) << name;
        loudestTune = std::max(loudestTune, made.levels.rms);
    }
    EXPECT_EQ(tunes, kTunes);
    for (const Made& made : clips) {
        if (kTunes.count(made.clip.name)) continue;
        EXPECT_GT(made.levels.loudest, loudestTune) << made.clip.name << " drowns in the music";
    }
}

// The mixer plays the 16-bit samples, of which a tune is made a piece at a time: each the
// float sample rounded, as one made whole would be, over the pieces' edges too.
TEST(ClipSynthesis, EveryClipOfTheCatalogueIn16BitsIsItsSamplesRounded) {
    for (const Made& made : catalogue()) {
        const std::vector<std::int16_t> pcm = desktop::synthesisePcm(made.clip);
        ASSERT_EQ(pcm.size(), made.samples.size()) << made.clip.name;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < pcm.size(); ++i)
            differing += pcm[i] != desktop::toPcm(made.samples[i]);
        EXPECT_EQ(differing, 0u) << made.clip.name;
    }
}

}  // namespace
}  // namespace orbivore::testing
