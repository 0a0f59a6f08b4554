// The key bindings file "input.settings", read by the key-binding service (GameInput) from
// a data folder where the input was written, with the lane runner's four bindings.
//
// Whatever the file holds: every binding ends with a key its button's label names; the
// service saves what it read, and reading that back gives every binding the same key; and
// asking for a binding's key while that key is held says it is.

#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "input/bindings_scene.h"

namespace {

using namespace orbivore;

// The bindings of the runner's menu (content/scenes/MainMenu.json).
const std::vector<testing::DefaultBinding> kRunnerBindings = {{"Forward", keys::UpArrow},
                                                              {"Back", keys::DownArrow},
                                                              {"Left", keys::LeftArrow},
                                                              {"Right", keys::RightArrow}};

struct Screen {
    fuzz::ScratchFolder data;
    testing::TestEngine engine{data.path()};
    GameInput* service = nullptr;

    Screen() {
        engine.library().add("screen", [this](engine::World& world) {
            service = &testing::addBindings(world, kRunnerBindings);
        });
        fuzz::require(engine.engine().start("screen"), "the bindings screen starts");
        engine.frame();
    }
};

std::vector<int> keysOf(testing::TestEngine& engine) {
    std::vector<int> codes;
    for (const testing::DefaultBinding& wanted : kRunnerBindings) {
        const InputComponent& binding = testing::binding(engine, wanted.name);
        fuzz::require(testing::labelOf(engine, wanted.name) == keys::name(binding.keyCode),
                      "a binding's label names its key", wanted.name);
        codes.push_back(binding.keyCode);
    }
    return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Screen screen;
    testing::TestEngine& engine = screen.engine;
    GameInput& service = *screen.service;

    engine.log().lines.clear();  // the run makes millions of lines
    fuzz::writeFile(screen.data.path() / GameInput::kDefaultFileName, fuzz::textOf(data, size));
    service.LoadSettings();
    const std::vector<int> read = keysOf(engine);

    service.SaveSettings();
    service.DefaultSettings();
    service.LoadSettings();
    fuzz::require(keysOf(engine) == read, "the bindings saved read back as they were");

    engine.frame(1.0f / 60, testing::pressing(read));
    for (std::size_t index = 0; index < read.size(); ++index) {
        const bool usable = read[index] > keys::None && read[index] < keys::Count;
        fuzz::require(service.GetKey(kRunnerBindings[index].name) == usable,
                      "a binding's key held reads as held", kRunnerBindings[index].name);
    }
    engine::InputFrame release;
    release.keysReleased = read;
    engine.frame(1.0f / 60, release);
    return 0;
}
