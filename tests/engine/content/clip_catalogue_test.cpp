// The clip catalogue: each clip's length and recipe as written, a tune's bars laid out as
// notes on its instruments, and a bad entry refused with a message naming the file, the
// clip (or instrument), the layer (or voice, bar and step) and the fix.

#include "engine/content/clip_catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/clip_sequence_reader.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using ::testing::HasSubstr;

// Every test gets its own folder, and the messages are checked against file(), the same path that
// was read.
class ClipCatalogueFile : public ::testing::Test {
protected:
    // The stream is a temporary, destroyed at the end of its statement, so the text is flushed and
    // the file closed before the catalogue is read. A named stream would still hold short text in
    // its buffer at that point. Opening it truncates the file, so a test may call this repeatedly
    // and each call starts from its own text alone.
    engine::Result<std::vector<AudioClip>> read(const std::string& text) {
        std::ofstream(file()) << text;
        return engine::readClipCatalogue(file());
    }
    std::filesystem::path file() const { return folder.path() / "clips.json"; }

    testing::TemporaryFolder folder;
};

// The text puts "zap" before "blip" and the result must come back the other way round, which shows
// that the order comes from the names and not from the file.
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
    // A list of pitches gives one entry for each number. A plain number becomes a glide that stays
    // put: 660 is stored as its "from", with the Constant curve.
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
    // A noise layer has an empty pitch list, not a pitch of zero, so a reader of the recipe must
    // not take the first pitch without looking.
    EXPECT_TRUE(noise.pitch.empty());
    EXPECT_TRUE(noise.highPass);
    EXPECT_EQ(noise.lowPass.curve, GlideCurve::Settle);
    EXPECT_DOUBLE_EQ(noise.lowPass.time, 0.2);
    EXPECT_DOUBLE_EQ(noise.until, 0.4);
}

// One refused entry and what its message must say. The unnamed namespace keeps this type and its
// table apart from the ones of the same names in content_configuration_test.cpp.
struct Refusal {
    const char* name;
    // Pasted as it stands after the clip's name, so it must be a whole JSON value with its own
    // braces.
    const char* clip;                   // the entry of one clip, "beep"
    // Each part is looked for separately, so neither their order nor the words between them are
    // checked.
    std::vector<std::string> expected;  // parts of the message
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ClipCatalogueRefusals : public ClipCatalogueFile, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ClipCatalogueRefusals, NameTheFileTheClipTheLayerAndTheFix) {
    auto result = read(std::string(R"({"clips": {"beep": )") + GetParam().clip + "}}");
    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.error(), HasSubstr(file().string() + ": clip \"beep\""));
    for (const std::string& part : GetParam().expected)
        EXPECT_THAT(result.error(), HasSubstr(part));
}

// Layers are counted from 1 in the messages: the misspelt key sits in the second layer of its clip
// and is reported as "layer 2". A start must lie before the clip's end, so 1 is refused in a clip
// of length 1. In a list of pitches each number is checked: 440 passes and the -3 after it is the
// one named. A glide needs a curve, and the "settle" curve needs a time as well.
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

// The clip is written at the top level, where names are taken as sections, so "beep" is refused as
// an unknown section and not as a clip.
TEST_F(ClipCatalogueFile, WithoutItsClipsSectionSaysHowToWriteIt) {
    auto result = read(R"({"beep": {"length": 1}})");
    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.error(), HasSubstr(file().string() + ": unknown section \"beep\""));
}

// Two instruments: one whose tones follow the notes (the second three times higher), one
// with a pitch of its own.
const char* kInstruments = R"("instruments": {
  "lead": {"layers": [{"wave": "triangle", "decay": 0.3}, {"wave": "sine", "ratio": 3, "gain": 0.2}]},
  "kick": {"layers": [{"wave": "sine", "pitch": {"from": 150, "to": 50, "curve": "settle", "time": 0.03}},
                      {"wave": "noise", "decay": 0.01}]}
})";

TEST_F(ClipCatalogueFile, LaysATunesBarsOutAsNotesInSecondsEachVoiceRepeatedToTheEnd) {
    // 120 beats a minute, 3 beats a bar: 1.5 s a bar, 6 s in all. The lead's two bars play
    // twice, the kick's one bar of four steps (0.375 s each, three of them hits) four times.
    auto result = read(std::string("{") + kInstruments + R"(, "clips": {"tune": {"peak": 0.6, "sequence": {
      "tempo": 120, "beatsPerBar": 3, "bars": 4, "voices": [
        {"instrument": "lead", "gain": 0.8, "bars": ["A4 - C5+E5 | - . Bb3"]},
        {"instrument": "kick", "bars": ["x . x x"]}
      ]}}}})");
    ASSERT_TRUE(result.ok()) << result.error();
    const AudioClip& tune = result.value().at(0);
    // The clip gives no length of its own. It follows from the sequence: 4 bars of 3 beats at 60 /
    // 120 = 0.5 s a beat make 6 s.
    EXPECT_FLOAT_EQ(tune.length, 6);
    EXPECT_DOUBLE_EQ(tune.recipe.peak, 0.6);
    // A tune's sound is all in its voices, each with its own copy of the instrument's layers and
    // its notes, so the clip's own layer list stays empty.
    EXPECT_TRUE(tune.recipe.layers.empty());
    ASSERT_EQ(tune.recipe.voices.size(), 2u);

    const ClipVoice& lead = tune.recipe.voices[0];
    EXPECT_DOUBLE_EQ(lead.gain, 0.8);
    ASSERT_EQ(lead.instrument.size(), 2u);
    EXPECT_TRUE(lead.instrument[0].pitch.empty()) << "it follows the notes";
    EXPECT_DOUBLE_EQ(lead.instrument[1].pitchRatio, 3);
    // Equal temperament: 440 * 2^(n / 12) for n semitones from A4. C5 is 3 above, E5 is 7 above
    // and Bb3 is 11 below. The figures are rounded to seven decimals, hence the tolerance of 1e-6
    // below.
    const double a4 = 440, c5 = 523.2511306, e5 = 659.2551138, bb3 = 233.0818808;
    // Start, length and pitch of each note. A bar of three steps has 0.5 s a step. A4 is held by
    // "-" and lasts 1 s. C5+E5 makes two notes starting together at 1, and the "-" that opens the
    // second bar holds both across the bar line, so they also last 1 s. The "." is silent from 2
    // to 2.5, then Bb3 sounds for one step. The second row is the same two bars again, 3 s later.
    const std::vector<SequenceNote> notes{{0, 1, a4}, {1, 1, c5}, {1, 1, e5}, {2.5, 0.5, bb3},
                                          {3, 1, a4}, {4, 1, c5}, {4, 1, e5}, {5.5, 0.5, bb3}};
    // Stops the test on a different count, since the loop indexes both lists by the expected one.
    ASSERT_EQ(lead.notes.size(), notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_NEAR(lead.notes[i].start, notes[i].start, 1e-9) << "note " << i;
        EXPECT_NEAR(lead.notes[i].length, notes[i].length, 1e-9) << "note " << i;
        EXPECT_NEAR(lead.notes[i].pitch, notes[i].pitch, 1e-6) << "note " << i;
    }

    const ClipVoice& kick = tune.recipe.voices[1];
    EXPECT_DOUBLE_EQ(kick.gain, 1) << "left out: the default";
    EXPECT_EQ(kick.instrument.at(0).pitch.at(0).curve, GlideCurve::Settle);
    // Three hits a bar, four times over. In "x . x x" the hits fall on steps 1, 3 and 4, at 0,
    // 0.75 and 1.125 s. Note 4 is the second hit of the second bar: 1.5 + 0.75 = 2.25 s. The
    // silent step makes no note.
    ASSERT_EQ(kick.notes.size(), 12u);
    EXPECT_DOUBLE_EQ(kick.notes[2].start, 1.125);
    EXPECT_DOUBLE_EQ(kick.notes[3].start, 1.5) << "the bar again";
    EXPECT_DOUBLE_EQ(kick.notes[4].start, 2.25);
    EXPECT_DOUBLE_EQ(kick.notes[4].length, 0.375);
    // A hit carries no pitch of its own, as the instrument's layers bring theirs. The 0 marks that
    // and is not a frequency to play.
    EXPECT_EQ(kick.notes[4].pitch, 0) << "a hit";
}

// The octave number goes with the letter, before the sharp or flat is applied. Cb4 is therefore a
// semitone below C4, the same pitch as B3, and E#4 is the same pitch as F4.
TEST(NoteNames, GiveEqualTemperedPitchesFromA440AndNothingForOtherText) {
    const std::pair<const char*, double> notes[] = {
        {"A4", 440},         {"C4", 261.6255653}, {"F#3", 184.9972114}, {"Bb2", 116.5409404},
        {"C0", 16.35159783}, {"B8", 7902.132820}, {"Cb4", 246.9416506}, {"E#4", 349.2282315}};
    for (auto [name, hertz] : notes) {
        // Must come before the dereference below, which is only valid when there is a value.
        ASSERT_TRUE(engine::content::noteFrequency(name)) << name;
        EXPECT_NEAR(*engine::content::noteFrequency(name), hertz, 1e-6) << name;
    }
    // In turn: a letter past G, an octave past 8, a small letter, no octave, a sharp and a flat
    // together, a negative octave, the sign of a hit, and empty text.
    for (const char* text : {"H4", "A9", "a4", "A", "C#b4", "A-1", "x", ""})
        EXPECT_FALSE(engine::content::noteFrequency(text)) << text;
}

struct TuneRefusal {
    const char* name;
    // A std::string that owns its text, since many entries are built by oneVoice. A plain pointer
    // into its returned temporary would dangle once the table was set up.
    std::string clip;                   // the entry of the clip "tune"
    std::vector<std::string> expected;  // parts of the message
};

class TuneRefusals : public ClipCatalogueFile, public ::testing::WithParamInterface<TuneRefusal> {};

TEST_P(TuneRefusals, NameTheFileTheClipTheVoiceTheBarTheStepAndTheFix) {
    // kInstruments is a section without a comma after it, so the comma is added here. The two
    // instruments stand in every one of these files, so an entry can be refused for how it uses
    // them.
    auto result = read(std::string("{") + kInstruments + R"(, "clips": {"tune": )" + GetParam().clip + "}}");
    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.error(), HasSubstr(file().string() + ": clip \"tune\""));
    for (const std::string& part : GetParam().expected)
        EXPECT_THAT(result.error(), HasSubstr(part));
}

// A tune of four bars at 120 beats a minute, with one voice of this instrument and bars.
std::string oneVoice(const std::string& instrument, const std::string& bars) {
    // The instrument is given bare and quoted here, while the bars are pasted in as JSON and must
    // bring their own brackets and quotes, as in ["A4 | . -"].
    return R"({"sequence": {"tempo": 120, "bars": 4, "voices": [{"instrument": ")" + instrument +
           R"(", "bars": )" + bars + "}]}}";
}

// Bars are counted on through all the strings of a voice: "A4 | A4" and "A4" make 3, which do not
// divide 4. The tune that is too long leaves out its beats a bar and gets 4: 100 bars * 4 beats *
// 3 s at tempo 20 = 1200 s. A "-" needs a sounding note before it, so one after a rest is refused.
// B8 is a proper note name, but the second layer of "lead" triples it to about 23706 Hz, and it is
// refused for that instrument.
const TuneRefusal kTuneRefusals[] = {
    {"ALength",
     R"({"length": 2, "sequence": {"tempo": 120, "bars": 1, "voices": [{"instrument": "kick", "bars": ["x"]}]}})",
     {"\"length\": a tune lasts its bars at its tempo"}},
    {"NoTempo",
     R"({"sequence": {"bars": 1, "voices": [{"instrument": "kick", "bars": ["x"]}]}})",
     {"\"sequence\": \"tempo\" is missing"}},
    {"TooLong",
     R"({"sequence": {"tempo": 20, "bars": 100, "voices": [{"instrument": "kick", "bars": ["x"]}]}})",
     {"it lasts 1200.0 seconds", "fewer bars or a faster tempo"}},
    {"NoVoices", R"({"sequence": {"tempo": 120, "bars": 1, "voices": []}})", {"list one or more voices"}},
    {"UnknownInstrument",
     oneVoice("leed", R"(["A4"])"),
     {"voice 1, \"instrument\": \"leed\" is not in the catalogue's \"instruments\"",
      "Did you mean \"lead\"?"}},
    {"NotAStep", oneVoice("lead", R"(["A4 H4"])"), {"voice 1, bar 1, step 2: \"H4\" is not a step"}},
    // Tabs and runs of spaces part steps as a single space does.
    {"NotAStepAfterATab",
     oneVoice("lead", "[\"A4\\t  . H4\"]"),
     {"voice 1, bar 1, step 3: \"H4\" is not a step"}},
    {"HoldingNothing", oneVoice("lead", R"(["A4 | . -"])"), {"bar 2, step 2: \"-\" holds nothing"}},
    {"EmptyBar", oneVoice("lead", R"(["A4 |"])"), {"voice 1, bar 2: the bar is empty"}},
    {"BarsThatDoNotDivide",
     oneVoice("lead", R"(["A4 | A4", "A4"])"),
     {"its 3 bars do not divide the sequence's 4", "give 1, 2, 4 bars"}},
    {"AHitForNotes", oneVoice("lead", R"(["x"])"), {"instrument \"lead\" plays the notes it is given"}},
    {"ANoteForHits", oneVoice("kick", R"(["C4"])"), {"instrument \"kick\" sounds pitches of its own"}},
    {"TooHigh", oneVoice("lead", R"(["A4 B8"])"), {"step 2: \"B8\" is too high for instrument \"lead\""}},
};

INSTANTIATE_TEST_SUITE_P(Files, TuneRefusals, ::testing::ValuesIn(kTuneRefusals),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The clips section is empty, so the refusal must come from reading the instrument itself, even
// though no clip plays it. A list of pitches, which a clip's own layer may have, is refused here.
TEST_F(ClipCatalogueFile, RefusesAnInstrumentsLayerThatSaysWhenOrFollowsNoNote) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"wave": "sine", "start": 1})", "instrument \"pad\", layer 1: unknown key \"start\""},
        {R"({"wave": "sine", "pitch": 200, "ratio": 2})", "give \"pitch\" or \"ratio\", not both"},
        {R"({"wave": "sine", "pitch": [200, 300]})", "an instrument plays one pitch a note"},
        {R"({"wave": "noise", "ratio": 2})", "\"ratio\": noise has no pitch"},
    };
    // Each pass overwrites the same file. The layer's text is added to every failure, as the cases
    // share one test, and a layer that is wrongly accepted ends the test there.
    for (auto [layer, expected] : cases) {
        auto result =
            read(std::string(R"({"instruments": {"pad": {"layers": [)") + layer + R"(]}}, "clips": {}})");
        ASSERT_FALSE(result.ok()) << layer;
        EXPECT_THAT(result.error(), HasSubstr(expected)) << layer;
    }
}

}  // namespace
}  // namespace orbivore
