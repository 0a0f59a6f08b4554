// Frame time of a Timer round in the real content, flown by the autoplayer: the engine's
// whole frame (physics, contacts, steps, sequences, calls) with a full play field.

#include <benchmark/benchmark.h>

#include "autoplayed_round.h"

namespace {

void TimerRoundFrame(benchmark::State& state) {
    auto round = orbivore::bench::AutoplayedRound::open(state);
    if (!round) return;
    // Past the countdown and well into the round, where the field is at its fullest.
    for (int i = 0; i < 60 * 30; ++i)
        round->frame();
    for (auto _ : state)
        round->frame();
    state.counters["objects"] = static_cast<double>(round->engine().world().objectCount());
    round->engine().shutdown();
}
BENCHMARK(TimerRoundFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace
