// A frame of N objects whose components each look up three tags in their frame step, as the
// game's components do: the frame's cost per object (`perObject_ns`), which stays flat from
// 10 to 10,000 objects when the frame's own fixed cost is small beside the lookups. The
// frame of the same world without the lookers is timed in turn (`emptyFrame_ns`), so that
// `perObjectAboveEmpty_ns` is what each object adds.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>

#include "engine/engine.h"

namespace {

using namespace orbivore;
using Clock = std::chrono::steady_clock;

constexpr std::array<const char*, 3> kTags{"Player", "Food", "Debris"};

// Asks the scene for three tags every frame: one object, all of a tag, a count.
class Looker : public Component {
protected:
    void onFrame() override {
        ObjectRef player = scene().find(kTags[0]);
        benchmark::DoNotOptimize(player);
        std::size_t food = scene().count(kTags[1]);
        benchmark::DoNotOptimize(food);
        bool debris = scene().exists(kTags[2]);
        benchmark::DoNotOptimize(debris);
    }
};

engine::EngineConfig quietConfig() {
    engine::EngineConfig config;
    config.logToStderr = false;
    return config;
}

void TagLookupFrame(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::Engine engine(quietConfig());
    engine.world().createObject("Player", "Player");
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject& object = engine.world().createObject("Looker", i % 2 ? "Food" : "Debris");
        engine.world().addComponent<Looker>(object);
    }
    // The same world without the lookers: what a frame costs before any object asks.
    engine::Engine empty(quietConfig());
    empty.world().createObject("Player", "Player");
    for (int i = 0; i < 10; ++i) {
        engine.runFrame(1.0f / 60);
        empty.runFrame(1.0f / 60);
    }
    double framesSeconds = 0;
    double emptySeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.runFrame(1.0f / 60);
        const auto t1 = Clock::now();
        empty.runFrame(1.0f / 60);
        const auto t2 = Clock::now();
        framesSeconds += std::chrono::duration<double>(t1 - t0).count();
        emptySeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double frames = static_cast<double>(state.iterations());
    const double n = static_cast<double>(count);
    state.counters["perObject_ns"] = framesSeconds / frames / n * 1e9;
    state.counters["emptyFrame_ns"] = emptySeconds / frames * 1e9;
    state.counters["perObjectAboveEmpty_ns"] = (framesSeconds - emptySeconds) / frames / n * 1e9;
}
BENCHMARK(TagLookupFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
