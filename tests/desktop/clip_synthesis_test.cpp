// The synthesiser plays any clip's recipe: notes and repeats where the recipe puts them, a
// list of pitches in turn, a tune's notes on its instruments, the loudest sample at the
// recipe's peak; and what the samples measure.

#include "desktop/clip_synthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stop_token>
#include <vector>

#include "desktop/clip_levels.h"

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

// A voice of one instrument playing these notes at a gain of 1.
ClipVoice voiceOf(std::vector<ClipLayer> instrument, std::vector<SequenceNote> notes) {
    ClipVoice voice;
    voice.instrument = std::move(instrument);
    voice.notes = std::move(notes);
    return voice;
}

AudioClip tune(float seconds, std::vector<ClipVoice> voices) {
    AudioClip clip{"tune", seconds};
    clip.recipe.voices = std::move(voices);
    return clip;
}

TEST(ClipVoices, NotesSoundAtTheirTimesAndPitchesAndSilenceBetween) {
    ClipLayer follows = plainTone(0);
    follows.pitch.clear();
    ClipLayer octaveUp = follows;
    octaveUp.pitchRatio = 2;
    octaveUp.gain = 0.001;  // there, but too quiet to move the crossings
    const std::vector<float> samples = desktop::synthesiseClip(
        tune(1, {voiceOf({follows, octaveUp}, {{0, 0.25, 200}, {0.5, 0.25, 400}, {0.75, 0.25, 200}})}));
    EXPECT_NEAR(crossings(samples, 0, 0.25), 100, 2);
    EXPECT_EQ(loudest(samples, 0.26, 0.5), 0);
    EXPECT_NEAR(crossings(samples, 0.5, 0.75), 200, 2);
    EXPECT_NEAR(crossings(samples, 0.75, 1), 100, 2);
    EXPECT_NEAR(loudest(samples, 0, 1), 0.9f, 1e-6f);
}

TEST(ClipVoices, AnInstrumentsOwnPitchPlaysWhateverTheNoteAndVoicesAddUp) {
    ClipLayer drum = plainTone(300);
    const ClipVoice hits = voiceOf({drum}, {{0, 0.5, 0}, {0.5, 0.5, 0}});
    ClipLayer follows = plainTone(0);
    follows.pitch.clear();
    ClipVoice quiet = voiceOf({follows}, {{0.5, 0.5, 1000}});
    quiet.gain = 0.01;
    const std::vector<float> samples = desktop::synthesiseClip(tune(1, {hits, quiet}));
    EXPECT_NEAR(crossings(samples, 0, 0.5), 300, 2);
    EXPECT_NEAR(crossings(samples, 0.5, 1), 300, 2) << "the hit's pitch, under a quiet voice";
    EXPECT_GT(loudest(samples, 0.5, 1), loudest(samples, 0, 0.5));
}

TEST(ClipVoices, AStopAskedForLeavesTheRestUnmade) {
    ClipLayer follows = plainTone(0);
    follows.pitch.clear();
    std::stop_source stop;
    stop.request_stop();
    const std::vector<float> samples = desktop::synthesiseClip(
        tune(0.5f, {voiceOf({follows}, {{0, 0.5, 440}})}), desktop::kSampleRate, stop.get_token());
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(desktop::kSampleRate / 2));
    EXPECT_EQ(loudest(samples, 0, 0.5), 0);
}

// A tune is made in pieces, its notes held over the pieces' edges and past its end, some
// kept whole and some made as they sound: its 16-bit samples are still those of the tune made
// whole, to the last one, at a length of no whole number of pieces.
TEST(ClipVoices, ATuneMadeInPiecesIsTheTuneMadeWholeToTheLastSample) {
    ClipLayer follows = plainTone(0);
    follows.pitch.clear();
    follows.decay = 0.3;
    ClipLayer noise;
    noise.wave = Waveform::Noise;
    noise.gain = 0.2;
    noise.decay = 0.02;
    std::vector<SequenceNote> held;
    for (int i = 0; i < 12; ++i)
        held.push_back({0.1 * i, 0.25, 220.0 * (1 + i % 3)});
    held.push_back({1.1, 0.5, 330});  // past the end
    const AudioClip clip =
        tune(1.23457f, {voiceOf({follows}, held), voiceOf({noise}, {{0, 0.05, 0}, {0.6, 0.05, 0}})});
    ASSERT_TRUE(desktop::isTune(clip));
    const std::vector<float> whole = desktop::synthesiseClip(clip);
    const std::vector<std::int16_t> pcm = desktop::synthesisePcm(clip);
    ASSERT_EQ(pcm.size(), whole.size());
    ASSERT_NE(pcm.size() % desktop::TuneStream::kPieceSamples, 0u);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        ASSERT_EQ(pcm[i], desktop::toPcm(whole[i])) << "sample " << i;
    EXPECT_NE(pcm.back(), 0) << "the last note sounds to the end";
}

TEST(ClipLevels, MeasureThePeakTheLoudnessTheOffsetAndTheSeam) {
    // A 100 Hz sine at half scale on a 0.1 offset, for 0.5 s, and then 0.5 s of silence.
    std::vector<float> samples(desktop::kSampleRate, 0.0f);
    for (int i = 0; i < desktop::kSampleRate / 2; ++i)
        samples[static_cast<std::size_t>(i)] =
            0.1f + 0.5f * static_cast<float>(std::sin(6.283185307179586 * 100 * i / desktop::kSampleRate));
    const desktop::ClipLevels levels = desktop::measureClip(samples, desktop::kSampleRate);
    EXPECT_NEAR(levels.peak, 0.6f, 1e-3f);
    EXPECT_NEAR(levels.offset, 0.05f, 1e-3f);
    EXPECT_NEAR(levels.rms, std::sqrt((0.01f + 0.125f) / 2), 1e-3f);
    EXPECT_NEAR(levels.loudest, std::sqrt(0.01f + 0.125f), 1e-3f);
    EXPECT_NEAR(levels.seam, 0.1f, 1e-6f);
}

}  // namespace
}  // namespace orbivore::testing
