// The game's opening in process, as every run starts it: the engine, the content's clips
// and pictures, and every scene file read and checked (on up to eight threads), with the
// store kept in memory so that the disk is left out. `closing_ms` is the shutdown that
// follows, where the scene library's blueprints are freed beside the store's save.
//
// The whole process adds the executable's loading, the store's files and the command line
// to this (process_bench.cpp).

#include <benchmark/benchmark.h>

#include <chrono>

#include "autoplayed_round.h"

namespace {

using Clock = std::chrono::steady_clock;

void GameOpening(benchmark::State& state) {
    double closingSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point started = Clock::now();
        auto opened = orbivore::bench::openContent();
        const Clock::time_point open = Clock::now();
        if (!opened) {
            state.SkipWithError(opened.error().c_str());
            return;
        }
        opened.value().engine->shutdown();
        closingSeconds += std::chrono::duration<double>(Clock::now() - open).count();
        state.SetIterationTime(std::chrono::duration<double>(open - started).count());
    }
    state.counters["closing_ms"] =
        benchmark::Counter(closingSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(GameOpening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
