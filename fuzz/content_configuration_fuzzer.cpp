// The content configuration (content/config.json), read from a file written from the
// input; an accepted one then makes an engine, as app::openGame does, which plays a frame
// with every configured key held and one with them let go.
//
// Whatever the file holds: a configuration or a message naming the file; an engine takes
// every configuration the reader accepts, and its axes stay within -1..1.

#include <cstdint>

#include "engine/content/content_configuration.h"
#include "engine/engine.h"
#include "engine/store/memory_preference_store.h"
#include "engine/world/scene_library.h"
#include "fuzz_support.h"

namespace {

using namespace orbivore;

void play(const engine::ContentConfiguration& configuration) {
    engine::EngineConfig config;
    config.logToStderr = false;
    config.content = configuration;
    engine::Backends backends;
    backends.log = std::make_unique<fuzz::QuietLog>();
    backends.prefs = std::make_unique<engine::MemoryPreferenceStore>();
    engine::Engine engine(config, std::move(backends));
    engine.setLibrary(std::make_unique<engine::CodeSceneLibrary>());

    engine::InputFrame held;
    const engine::InputBindings& bindings = configuration.input;
    for (const auto& [name, codes] : bindings.buttons)
        held.keysPressed.insert(held.keysPressed.end(), codes.begin(), codes.end());
    for (const auto& [name, axis] : bindings.axes) {
        held.keysPressed.insert(held.keysPressed.end(), axis.positive.begin(), axis.positive.end());
        held.keysPressed.insert(held.keysPressed.end(), axis.negative.begin(), axis.negative.end());
    }
    engine::InputFrame released;
    released.keysReleased = held.keysPressed;
    for (const engine::InputFrame& frame : {held, released}) {
        engine.runFrame(1.0f / 60, frame);
        for (const auto& [name, codes] : bindings.buttons)
            static_cast<void>(engine.input().button(name));
        for (const auto& [name, axis] : bindings.axes) {
            const float value = engine.input().axis(name);
            fuzz::require(value >= -1 && value <= 1, "an axis stays within -1..1", name);
        }
    }
    for (const auto& [name, identifier] : configuration.online.advertising)
        fuzz::require(engine.ads().identifier(name) == identifier,
                      "the advertising platform answers with the configured identifier", name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder scratch;
    const std::filesystem::path file = scratch.path() / "config.json";
    fuzz::writeFile(file, fuzz::textOf(data, size));
    auto configuration = engine::readContentConfiguration(file);
    if (!configuration) {
        fuzz::require(configuration.error().starts_with(file.string() + ":"),
                      "a configuration message starts with the file's name", configuration.error());
        return 0;
    }
    play(configuration.value());
    return 0;
}
