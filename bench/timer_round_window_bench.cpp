// Frame time of the Timer round in a window on the software renderer (Xvfb works): the
// real content, flown by the autoplayer, each frame run by the engine, drawn and presented.
// At 60 frames a second a frame may take 16.7 ms.

#include <benchmark/benchmark.h>

#include "autoplayed_round.h"
#include "desktop/desktop_window.h"
#include "desktop/renderer_2d.h"

namespace {

using namespace orbivore;

void TimerRoundWindowFrameSoftware(benchmark::State& state) {
    desktop::WindowOptions options;
    options.renderer = desktop::RendererKind::Software;
    options.vsync = false;
    auto window = desktop::DesktopWindow::open(options);
    if (!window) {
        state.SkipWithError(("No display could be had: " + window.error()).c_str());
        return;
    }
    auto round = bench::AutoplayedRound::open(state);
    if (!round) return;
    desktop::Renderer2D renderer(window.value());
    auto frame = [&] {
        round->frame();
        renderer.draw(round->engine());
        window.value().present();
    };
    for (int i = 0; i < 60 * 10; ++i)
        frame();  // into the round, the field filling up
    for (auto _ : state)
        frame();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    round->engine().shutdown();
}
BENCHMARK(TimerRoundWindowFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
