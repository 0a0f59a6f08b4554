// Frame time of a Timer round in the real content, flown by the autoplayer: the engine's
// whole frame (physics, contacts, steps, sequences, calls) with a full play field.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/autoplay.h"
#include "app/game_loader.h"
#include "engine/engine.h"
#include "engine/memory_preference_store.h"

namespace {

using namespace orbivore;

class QuietLog final : public Log {
public:
    void write(LogLevel, std::string_view) override {}
};

void TimerRoundFrame(benchmark::State& state) {
    engine::EngineConfig config;
    config.seed = 7;
    config.logToStderr = false;
    engine::Backends backends;
    backends.log = std::make_unique<QuietLog>();
    backends.prefs = std::make_unique<engine::MemoryPreferenceStore>();
    auto opened = app::openGame(config, std::move(backends), ORBIVORE_CONTENT_DIR);
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    app::Game loaded = std::move(opened).value();
    engine::Engine& game = *loaded.engine;
    game.start("timer2");
    app::Autoplayer player;
    auto frame = [&] {
        engine::InputFrame input;
        input.pointer = player.pointer(game.world(), game.rendering());
        game.runFrame(1.0f / 60, input);
    };
    // Past the countdown and well into the round, where the field is at its fullest.
    for (int i = 0; i < 60 * 30; ++i)
        frame();
    for (auto _ : state)
        frame();
    state.counters["objects"] = static_cast<double>(game.world().objectCount());
    game.shutdown();
}
BENCHMARK(TimerRoundFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace
