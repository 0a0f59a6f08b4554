// The clip catalogue (content/clips.json), read from a file written from the input; the
// clips of an accepted one are then made into samples as the desktop front end makes them,
// at a low sample rate so that a run can afford it.
//
// Whatever the file holds: clips or a message naming the file. Every clip accepted lasts
// more than 0 and at most the longest a catalogue may ask for, and its samples are exactly
// that long, finite and no louder than its peak.

#include <cmath>
#include <cstdint>

#include "desktop/clip_synthesis.h"
#include "engine/content/clip_catalogue.h"
#include "fuzz_support.h"

namespace {

using namespace orbivore;

// Samples a second: enough for every part of the synthesis to run, few enough for a two
// minute tune to take a moment.
constexpr int kSampleRate = 2000;
// Samples one input may make in all; the clips past it are only read.
constexpr double kSampleBudget = 2e6;

void synthesise(const AudioClip& clip) {
    const std::vector<float> samples = desktop::synthesiseClip(clip, kSampleRate);
    fuzz::require(samples.size() == static_cast<std::size_t>(std::lround(clip.length * kSampleRate)),
                  "a clip's samples last exactly its length", clip.name);
    const double loudest = clip.recipe.peak * (1 + 1e-5);
    for (float sample : samples)
        fuzz::require(std::isfinite(sample) && std::abs(sample) <= loudest,
                      "a clip's samples are finite and no louder than its peak", clip.name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder scratch;
    const std::filesystem::path file = scratch.path() / "clips.json";
    fuzz::writeFile(file, fuzz::textOf(data, size));
    auto clips = engine::readClipCatalogue(file);
    if (!clips) {
        fuzz::require(clips.error().starts_with(file.string() + ":"),
                      "a catalogue message starts with the file's name", clips.error());
        return 0;
    }
    double budget = kSampleBudget;
    for (const AudioClip& clip : clips.value()) {
        fuzz::require(clip.length > 0 && clip.length <= engine::kLongestClipSeconds,
                      "a clip lasts more than 0 and at most the longest a catalogue may ask for", clip.name);
        fuzz::require(clip.recipe.peak > 0 && clip.recipe.peak <= 1,
                      "a clip's peak is more than 0, at most 1", clip.name);
        budget -= clip.length * kSampleRate;
        if (budget >= 0) synthesise(clip);
    }
    return 0;
}
