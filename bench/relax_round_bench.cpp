// Frame time of a Relax round in the real content, flown by the autoplayer: the engine's
// whole frame with the full debris field roaming and fenced in, and the food in supply.

#include <benchmark/benchmark.h>

#include "autoplayed_round.h"

namespace {

void RelaxRoundFrame(benchmark::State& state) {
    auto round = orbivore::bench::AutoplayedRound::open(state, "relax");
    if (!round) return;
    // A few seconds in: the field is laid and the food stock is out.
    for (int i = 0; i < 60 * 5; ++i)
        round->frame();
    for (auto _ : state)
        round->frame();
    state.counters["objects"] = static_cast<double>(round->engine().world().objectCount());
    round->engine().shutdown();
}
BENCHMARK(RelaxRoundFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace
