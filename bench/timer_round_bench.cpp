// Frame time of a Timer round in the real content, flown by the autoplayer: the engine's
// whole frame (physics, contacts, steps, sequences, calls) with a full play field.

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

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

namespace {

// The whole demo round (3 s countdown, the 61 s clock, the bonus time and the end-of-round
// menu: 4500 frames, 75 s of play) as simulated seconds per second of the machine's time.
// FramesOnly replays the pointer the autoplayer chose in an untimed first run, so only the
// engine's frames are timed; WithAutoplayer times the autoplayer's choices too.
constexpr int kRoundFrames = 4500;
constexpr double kRoundSeconds = kRoundFrames / 60.0;

void TimerRoundSimulatedToRealFramesOnly(benchmark::State& state) {
    std::vector<std::optional<orbivore::Vec2>> pointers;
    {
        auto first = orbivore::bench::AutoplayedRound::open(state);
        if (!first) return;
        for (int i = 0; i < kRoundFrames; ++i)
            pointers.push_back(first->frame());
        first->engine().shutdown();
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto round = orbivore::bench::AutoplayedRound::open(state);
        state.ResumeTiming();
        for (const auto& pointer : pointers)
            round->frame(pointer);
        state.PauseTiming();
        round->engine().shutdown();
        state.ResumeTiming();
    }
    state.counters["simulatedPerReal"] =
        benchmark::Counter(kRoundSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(TimerRoundSimulatedToRealFramesOnly)->Unit(benchmark::kMillisecond)->Iterations(10);

void TimerRoundSimulatedToRealWithAutoplayer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto round = orbivore::bench::AutoplayedRound::open(state);
        if (!round) return;
        state.ResumeTiming();
        for (int i = 0; i < kRoundFrames; ++i)
            round->frame();
        state.PauseTiming();
        round->engine().shutdown();
        state.ResumeTiming();
    }
    state.counters["simulatedPerReal"] =
        benchmark::Counter(kRoundSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(TimerRoundSimulatedToRealWithAutoplayer)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
