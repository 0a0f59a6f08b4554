// Frame time of the Timer round in a window on the software renderer (Xvfb works): the
// real content, flown by the autoplayer, each frame run by the engine, drawn and presented.
// At 60 frames a second a frame may take 16.7 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/autoplay.h"
#include "app/game_loader.h"
#include "desktop/desktop_window.h"
#include "desktop/renderer_2d.h"
#include "engine/engine.h"
#include "engine/memory_preference_store.h"

namespace {

using namespace orbivore;

class QuietLog final : public Log {
public:
    void write(LogLevel, std::string_view) override {}
};

void TimerRoundWindowFrameSoftware(benchmark::State& state) {
    desktop::WindowOptions options;
    options.renderer = desktop::RendererKind::Software;
    options.vsync = false;
    auto window = desktop::DesktopWindow::open(options);
    if (!window) {
        state.SkipWithError(("No display could be had: " + window.error()).c_str());
        return;
    }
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
    desktop::Renderer2D renderer(window.value());
    app::Autoplayer player;
    auto frame = [&] {
        engine::InputFrame input;
        input.pointer = player.pointer(game.world(), game.rendering());
        game.runFrame(1.0f / 60, input);
        renderer.draw(game);
        window.value().present();
    };
    for (int i = 0; i < 60 * 10; ++i)
        frame();  // into the round, the field filling up
    for (auto _ : state)
        frame();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    game.shutdown();
}
BENCHMARK(TimerRoundWindowFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
