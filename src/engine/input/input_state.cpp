#include "engine/input/input_state.h"

#include <algorithm>
#include <cstdint>

namespace orbivore {

struct Input::EngineAccess {
    static constexpr std::uint8_t kHeld = Input::kHeld, kDown = Input::kDown, kUp = Input::kUp;
    static auto& keys(Input& input) { return input.keys_; }
    static auto& buttons(Input& input) { return input.buttons_; }
    static auto& axes(Input& input) { return input.axes_; }
    static Vec2& pointer(Input& input) { return input.pointer_; }
};

namespace engine {

namespace {

using Access = Input::EngineAccess;

// Named buttons and the horizontal axis, from the keys behind them.
struct ButtonBinding {
    const char* name;
    int keys[2];
};
constexpr ButtonBinding kButtons[] = {{"Fire", {keys::Mouse0, 306 /* left control */}},
                                      {"Jump", {keys::Space, 0}}};

void press(std::uint8_t& bits, bool down) {
    if (down && !(bits & Access::kHeld)) bits = Access::kHeld | Access::kDown;
    if (!down && (bits & Access::kHeld))
        bits = static_cast<std::uint8_t>((bits & ~Access::kHeld) | Access::kUp);
}

}  // namespace

void applyInputFrame(Input& input, const InputFrame& frame) {
    auto& keyBits = Access::keys(input);
    auto& buttons = Access::buttons(input);
    auto& axes = Access::axes(input);
    for (auto& bits : keyBits)
        bits &= Access::kHeld;
    for (auto& [name, bits] : buttons)
        bits &= Access::kHeld;
    if (frame.pointer) Access::pointer(input) = *frame.pointer;

    auto setKey = [&](int code, bool down) {
        if (code <= 0 || code >= keys::Count) return;
        press(keyBits[static_cast<std::size_t>(code)], down);
    };
    for (int code : frame.keysPressed)
        setKey(code, true);
    for (int code : frame.keysReleased)
        setKey(code, false);
    for (const auto& name : frame.buttonsPressed)
        press(buttons[name], true);
    for (const auto& name : frame.buttonsReleased)
        press(buttons[name], false);
    // Keys drive the named buttons too.
    for (const ButtonBinding& binding : kButtons) {
        for (int code : binding.keys) {
            if (code && input.keyDown(code)) press(buttons[binding.name], true);
            if (code && input.keyUp(code)) press(buttons[binding.name], false);
        }
    }
    for (const auto& [name, value] : frame.axes)
        axes[name] = std::clamp(value, -1.0f, 1.0f);
    if (!frame.axes.count("Horizontal")) {
        const bool right = input.key(keys::RightArrow) || input.key(keys::D);
        const bool left = input.key(keys::LeftArrow) || input.key(keys::A);
        if (right != left || axes.count("Horizontal"))
            axes["Horizontal"] = static_cast<float>(right) - static_cast<float>(left);
    }
}

}  // namespace engine

}  // namespace orbivore
