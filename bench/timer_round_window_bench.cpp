// Frame time of the Timer round in a window on the software renderer (Xvfb works): the
// real content, flown by the autoplayer, each frame run by the engine, drawn and presented.
// At 60 frames a second a frame may take 16.7 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/autoplay.h"
#include "app/game_components.h"
#include "desktop/desktop_window.h"
#include "desktop/renderer_2d.h"
#include "engine/engine.h"
#include "engine/memory_preference_store.h"
#include "engine/scene_files.h"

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
    desktop::Renderer2D renderer(window.value());
    app::Autoplayer player;
    auto frame = [&] {
        engine::InputFrame input;
        input.pointer = player.pointer(game.world(), game.rendering());
        game.runFrame(1.0f / 60, input);
        renderer.draw(game);
        window.value().present();
    };
    for (int i = 0; i < 60 * 10; ++i) frame();  // into the round, the field filling up
    for (auto _ : state) frame();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    game.shutdown();
}
BENCHMARK(TimerRoundWindowFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
