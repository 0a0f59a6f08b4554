// A frame of N objects whose components each look up three tags in their frame step, as the
// game's components do: the frame's cost per object, which stays flat from 10 to 10,000
// objects when the frame's own fixed cost is small beside the lookups.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/engine.h"

namespace {

using namespace orbivore;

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

void TagLookupFrame(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::EngineConfig config;
    config.logToStderr = false;
    engine::Engine engine(config);
    engine.world().createObject("Player", "Player");
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject& object = engine.world().createObject("Looker", i % 2 ? "Food" : "Debris");
        engine.world().addComponent<Looker>(object);
    }
    for (int i = 0; i < 10; ++i)
        engine.runFrame(1.0f / 60);
    for (auto _ : state)
        engine.runFrame(1.0f / 60);
    state.counters["perObject"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(TagLookupFrame)->Arg(10)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
