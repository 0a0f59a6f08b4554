// The cost of making the game's sounds: each tune of the catalogue (made in the background
// when the desktop starts) and all its other clips together (made at once).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "desktop/clip_synthesis.h"
#include "engine/content/clip_catalogue.h"

namespace {

using namespace orbivore;

std::vector<AudioClip> catalogue() {
    auto read = engine::readClipCatalogue(std::filesystem::path(ORBIVORE_CONTENT_DIR) / "clips.json");
    return read ? std::move(read).value() : std::vector<AudioClip>{};
}

void synthesise(benchmark::State& state, bool tunes) {
    std::vector<AudioClip> clips;
    for (AudioClip& clip : catalogue())
        if (clip.recipe.voices.empty() != tunes) clips.push_back(std::move(clip));
    if (clips.empty()) state.SkipWithError("content/clips.json could not be read");
    for (auto _ : state)
        for (const AudioClip& clip : clips)
            benchmark::DoNotOptimize(desktop::synthesiseClip(clip));
    state.counters["clips"] = static_cast<double>(clips.size());
}

// All four tunes, one after the other.
void BM_SynthesiseTheTunes(benchmark::State& state) {
    synthesise(state, true);
}
BENCHMARK(BM_SynthesiseTheTunes)->Unit(benchmark::kMillisecond);

void BM_SynthesiseTheEffects(benchmark::State& state) {
    synthesise(state, false);
}
BENCHMARK(BM_SynthesiseTheEffects)->Unit(benchmark::kMillisecond);

}  // namespace
