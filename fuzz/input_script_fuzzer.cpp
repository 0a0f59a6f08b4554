// Input scripts (--input), parsed from the input's text at the frame rates a run may have.
// A script that reads is then played: each frame with input goes to an engine with the
// game's buttons and axes, as a scripted run hands it over.
//
// Whatever the text: a script or a message "<file>:<line>: ..."; the events of a script come
// in frame order, from frame 1 on; and playing it keeps the clock finite and going on.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/input_script.h"
#include "engine/content/content_configuration.h"
#include "engine/engine.h"
#include "engine/world/scene_library.h"
#include "fuzz_support.h"

namespace {

using namespace orbivore;
using app::InputScript;

constexpr std::string_view kFileName = "fuzz.txt";
constexpr std::size_t kMostFramesPlayed = 600;

struct FrameInput {
    engine::InputFrame input;
    float deltaTime = 0;
};

// The input of every frame that has any, as a scripted run hands it to the engine.
std::map<std::uint64_t, FrameInput> framesOf(const InputScript& script, float nominalDeltaTime) {
    std::map<std::uint64_t, FrameInput> frames;
    for (const app::TimedEvent& timed : script.events) {
        auto [frame, fresh] = frames.try_emplace(timed.frame);
        if (fresh) frame->second.deltaTime = nominalDeltaTime;
        app::applyEvent(timed.event, frame->second.input, frame->second.deltaTime);
    }
    return frames;
}

void checkOrder(const InputScript& script) {
    std::uint64_t previous = 1;
    for (const app::TimedEvent& timed : script.events) {
        fuzz::require(timed.frame >= previous, "a script's events come in frame order from frame 1 on",
                      fmt::format("frame {} after {}", timed.frame, previous));
        previous = timed.frame;
    }
}

// The frames that have input, as a scripted run hands them to an engine with the game's
// buttons and axes (at most kMostFramesPlayed of them): its clocks stay finite and go on.
void play(const InputScript& script, double framesPerSecond) {
    static const engine::ContentConfiguration content = [] {
        auto read =
            engine::readContentConfiguration(std::filesystem::path(ORBIVORE_CONTENT_DIR) / "config.json");
        fuzz::require(read.ok(), "the game's own configuration reads", read.ok() ? "" : read.error());
        return std::move(read).value();
    }();
    engine::EngineConfig config;
    config.logToStderr = false;
    config.content = content;
    engine::Backends backends;
    backends.log = std::make_unique<fuzz::QuietLog>();
    engine::Engine engine(config, std::move(backends));
    engine.setLibrary(std::make_unique<engine::CodeSceneLibrary>());
    const std::map<std::uint64_t, FrameInput> frames =
        framesOf(script, static_cast<float>(1.0 / framesPerSecond));
    std::size_t played = 0;
    double before = 0;
    for (const auto& [frame, input] : frames) {
        if (++played > kMostFramesPlayed) break;
        engine.runFrame(input.deltaTime, input.input);
        const double now = engine.clock().realTime();
        fuzz::require(std::isfinite(now) && now >= before, "the clock stays finite and never goes back",
                      fmt::format("frame {}: {} after {}", frame, now, before));
        before = now;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::textOf(data, size);
    for (double framesPerSecond : {60.0, 1000.0, 0.5}) {
        auto script = app::parseInputScript(text, kFileName, framesPerSecond);
        if (!script) {
            fuzz::require(script.error().starts_with(std::string(kFileName) + ":"),
                          "a script's message starts with the file and the line", script.error());
            continue;
        }
        checkOrder(script.value());
        play(script.value(), framesPerSecond);
    }
    return 0;
}
