// Frame time of a Timer round in the real content, flown by the autoplayer: the engine's
// whole frame (physics, contacts, steps, sequences, calls) with a full play field.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/autoplay.h"
#include "app/game_components.h"
#include "engine/engine.h"
#include "engine/memory_preference_store.h"
#include "engine/scene_files.h"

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
    engine::Engine game(config, std::move(backends));
    engine::registerBuiltinComponents(game.registry());
    app::registerGameComponents(game.registry());
    auto files = engine::SceneFiles::open(ORBIVORE_CONTENT_DIR,
                                          {game.registry(), game.audio(), game.rendering(), game.log()});
    if (!files) {
        state.SkipWithError(files.error().c_str());
        return;
    }
    auto library = std::move(files).value();
    game.setLibrary(library.get());
    game.start("timer2");
    app::Autoplayer player;
    auto frame = [&] {
        engine::InputFrame input;
        input.pointer = player.pointer(game.world(), game.rendering());
        game.runFrame(1.0f / 60, input);
    };
    // Past the countdown and well into the round, where the field is at its fullest.
    for (int i = 0; i < 60 * 30; ++i) frame();
    for (auto _ : state) frame();
    state.counters["objects"] = static_cast<double>(game.world().objectCount());
    game.shutdown();
}
BENCHMARK(TimerRoundFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace
