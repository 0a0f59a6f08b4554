#pragma once
// The real content opened for the benchmarks, and a round of it (the Timer round unless
// told) flown by the autoplayer.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string_view>

#include "app/autoplay.h"
#include "app/game_loader.h"
#include "engine/store/memory_preference_store.h"

namespace orbivore::bench {

class QuietLog final : public Log {
public:
    void write(LogLevel, std::string_view) override {}
};

// The real content opened as a run opens it, with seed 7, a quiet log and the store in
// memory, so that the disk is left out.
inline engine::Result<app::Game> openContent() {
    engine::EngineConfig config;
    config.seed = 7;
    config.logToStderr = false;
    engine::Backends backends;
    backends.log = std::make_unique<QuietLog>();
    backends.prefs = std::make_unique<engine::MemoryPreferenceStore>();
    return app::openGame(config, std::move(backends), ORBIVORE_CONTENT_DIR);
}

class AutoplayedRound {
public:
    // Empty, with the benchmark marked as skipped, when the content cannot be opened.
    static std::optional<AutoplayedRound> open(benchmark::State& state, std::string_view scene = "timer2") {
        auto opened = openContent();
        if (!opened) {
            state.SkipWithError(opened.error().c_str());
            return std::nullopt;
        }
        AutoplayedRound round(std::move(opened).value());
        round.engine().start(scene);
        return round;
    }

    engine::Engine& engine() { return *game_.engine; }
    // One frame of 1/60 s with the autoplayer's pointer; returns that pointer.
    std::optional<Vec2> frame() {
        const std::optional<Vec2> pointer = player_.pointer(engine().world(), engine().rendering());
        frame(pointer);
        return pointer;
    }
    // One frame of 1/60 s with the pointer given (as the autoplayer chose it in a run before).
    void frame(std::optional<Vec2> pointer) {
        engine::InputFrame input;
        input.pointer = pointer;
        engine().runFrame(1.0f / 60, input);
    }

private:
    explicit AutoplayedRound(app::Game game) : game_(std::move(game)) {}
    app::Game game_;
    app::Autoplayer player_;
};

}  // namespace orbivore::bench
