// The clip catalogue: each clip's length and recipe as written, and a bad entry refused
// with a message naming the file, the clip, the layer and the fix.

#include "engine/content/clip_catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using ::testing::HasSubstr;

class ClipCatalogueFile : public ::testing::Test {
protected:
    engine::Result<std::vector<AudioClip>> read(const std::string& text) {
        std::ofstream(file()) << text;
        return engine::readClipCatalogue(file());
    }
    std::filesystem::path file() const { return folder.path() / "clips.json"; }

    testing::TemporaryFolder folder;
};

TEST_F(ClipCatalogueFile, GivesEachClipItsLengthAndRecipeInNameOrder) {
    auto result = read(R"({"clips": {
      "zap": {"length": 0.5, "peak": 0.6, "layers": [
        {"wave": "triangle", "pitch": {"from": 300, "to": 1800, "curve": "exponential"},
         "vibrato": {"rate": 30, "depth": 0.03}, "gain": 0.4, "attack": 0.02, "release": 0.08},
        {"wave": "noise", "highPass": true, "lowPass": {"from": 0.5, "to": 0.1, "curve": "settle", "time": 0.2},
         "start": 0.1, "every": 0.1, "length": 0.05, "until": 0.4}
      ]},
      "blip": {"length": 0.2, "layers": [{"wave": "softSquare", "pitch": [440, 660], "every": 0.1}]}
    }})");
    ASSERT_TRUE(result.ok()) << result.error();
    const std::vector<AudioClip>& clips = result.value();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].name, "blip");
    EXPECT_FLOAT_EQ(clips[0].length, 0.2f);
    const ClipLayer& blip = clips[0].recipe.layers.at(0);
    EXPECT_EQ(blip.wave, Waveform::SoftSquare);
    ASSERT_EQ(blip.pitch.size(), 2u);
    EXPECT_EQ(blip.pitch[1].from, 660);
    EXPECT_EQ(blip.pitch[1].curve, GlideCurve::Constant);
    EXPECT_DOUBLE_EQ(blip.every, 0.1);
    EXPECT_DOUBLE_EQ(blip.attack, 0.004) << "left out: the default";

    const AudioClip& zap = clips[1];
    EXPECT_DOUBLE_EQ(zap.recipe.peak, 0.6);
    const ClipLayer& tone = zap.recipe.layers.at(0);
    EXPECT_EQ(tone.pitch.at(0).curve, GlideCurve::Exponential);
    EXPECT_EQ(tone.pitch.at(0).to, 1800);
    EXPECT_DOUBLE_EQ(tone.vibratoRate, 30);
    EXPECT_DOUBLE_EQ(tone.gain, 0.4);
    const ClipLayer& noise = zap.recipe.layers.at(1);
    EXPECT_TRUE(noise.pitch.empty());
    EXPECT_TRUE(noise.highPass);
    EXPECT_EQ(noise.lowPass.curve, GlideCurve::Settle);
    EXPECT_DOUBLE_EQ(noise.lowPass.time, 0.2);
    EXPECT_DOUBLE_EQ(noise.until, 0.4);
}

struct Refusal {
    const char* name;
    const char* clip;                   // the entry of one clip, "beep"
    std::vector<std::string> expected;  // parts of the message
};

class ClipCatalogueRefusals : public ClipCatalogueFile, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ClipCatalogueRefusals, NameTheFileTheClipTheLayerAndTheFix) {
    auto result = read(std::string(R"({"clips": {"beep": )") + GetParam().clip + "}}");
    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.error(), HasSubstr(file().string() + ": clip \"beep\""));
    for (const std::string& part : GetParam().expected)
        EXPECT_THAT(result.error(), HasSubstr(part));
}

const Refusal kRefusals[] = {
    {"NoLength", R"({"layers": [{"wave": "sine", "pitch": 440}]})", {"\"length\" is missing"}},
    {"TooLong",
     R"({"length": 5000, "layers": [{"wave": "sine", "pitch": 440}]})",
     {"\"length\": 5000 is out of range", "at most 120 seconds"}},
    {"NoLayers", R"({"length": 1, "layers": []})", {"\"layers\" must list one or more layers"}},
    {"UnknownWave",
     R"({"length": 1, "layers": [{"wave": "sin", "pitch": 440}]})",
     {"layer 1, \"wave\": \"sin\" is not one of", "Did you mean \"sine\"?"}},
    {"MisspeltKey",
     R"({"length": 1, "layers": [{"wave": "sine", "pitch": 440}, {"wave": "sine", "pitch": 440, "relase": 1}]})",
     {"layer 2: unknown key \"relase\"", "Did you mean \"release\"?"}},
    {"ToneWithoutPitch", R"({"length": 1, "layers": [{"wave": "sine"}]})", {"layer 1: \"pitch\" is missing"}},
    {"NoiseWithPitch",
     R"({"length": 1, "layers": [{"wave": "noise", "pitch": 440}]})",
     {"layer 1, \"pitch\": noise has no pitch"}},
    {"PitchOutOfRange",
     R"({"length": 1, "layers": [{"wave": "sine", "pitch": [440, -3]}]})",
     {"\"pitch\": -3 is out of range", "more than 0"}},
    {"GlideWithoutCurve",
     R"({"length": 1, "layers": [{"wave": "sine", "pitch": {"from": 100, "to": 200}}]})",
     {"\"pitch\": \"curve\" is missing"}},
    {"SettlingWithoutTime",
     R"({"length": 1, "layers": [{"wave": "sine", "pitch": {"from": 100, "to": 200, "curve": "settle"}}]})",
     {"\"pitch\": \"time\" is missing"}},
    {"StartPastTheEnd",
     R"({"length": 1, "layers": [{"wave": "sine", "pitch": 440, "start": 1}]})",
     {"\"start\": 1 is out of range"}},
    {"UntilWithoutEvery",
     R"({"length": 1, "layers": [{"wave": "sine", "pitch": 440, "until": 0.5}]})",
     {"\"until\": only repeats end"}},
    {"WrongKind",
     R"({"length": "long", "layers": [{"wave": "sine", "pitch": 440}]})",
     {"\"length\": expected a number, got a text (\"long\")"}},
};

INSTANTIATE_TEST_SUITE_P(Files, ClipCatalogueRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(ClipCatalogueFile, WithoutItsClipsSectionSaysHowToWriteIt) {
    auto result = read(R"({"beep": {"length": 1}})");
    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.error(), HasSubstr(file().string() + ": unknown section \"beep\""));
}

}  // namespace
}  // namespace orbivore
