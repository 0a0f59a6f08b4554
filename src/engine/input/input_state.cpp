/*
 * Turns one frame's events into the held, down and up bits and the axis values that Input keeps.
 * Last frame's down and up bits are cleared first, then the frame's own keys and buttons are
 * applied, and last the bindings, which read the key state just written. Read any earlier, they
 * would lag a frame behind the keys.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/input/input_access.h"

namespace orbivore {

namespace engine {

namespace {

using Access = Input::EngineAccess;

// Only a change sets a flag: pressing a held key or releasing an idle one leaves the bits alone. A
// press and a release in one frame leave down and up set together, without held.
void press(std::uint8_t& bits, bool down) {
    if (down && !(bits & Access::kHeld)) bits = Access::kHeld | Access::kDown;
    if (!down && (bits & Access::kHeld))
        bits = static_cast<std::uint8_t>((bits & ~Access::kHeld) | Access::kUp);
}

}  // namespace

void applyInputFrame(Input& input, const InputFrame& frame, const InputBindings& bindings) {
    auto& keyBits = Access::keys(input);
    auto& buttons = Access::buttons(input);
    auto& axes = Access::axes(input);
    // Eight keys at a time: a byte at a time, this loop cost a third of an empty frame.
    constexpr std::uint64_t kHeldInEveryByte = 0x0101010101010101ull * Access::kHeld;
    std::size_t key = 0;
    for (; key + 8 <= keyBits.size(); key += 8) {
        std::uint64_t eight;
        // The mask is the same in every byte, so byte order does not matter.
        std::memcpy(&eight, &keyBits[key], 8);
        eight &= kHeldInEveryByte;
        std::memcpy(&keyBits[key], &eight, 8);
    }
    // The keys left over when the count is no multiple of eight.
    for (; key < keyBits.size(); ++key)
        keyBits[key] &= Access::kHeld;
    for (auto& [name, bits] : buttons)
        bits &= Access::kHeld;
    if (frame.pointer) Access::pointer(input) = *frame.pointer;

    auto setKey = [&](int code, bool down) {
        // A code outside the range is dropped before it can serve as an index.
        if (code <= 0 || code >= keys::Count) return;
        press(keyBits[static_cast<std::size_t>(code)], down);
    };
    for (int code : frame.keysPressed)
        setKey(code, true);
    for (int code : frame.keysReleased)
        setKey(code, false);
    // A name not seen before is added here with no bits set.
    for (const auto& name : frame.buttonsPressed)
        press(buttons[name], true);
    for (const auto& name : frame.buttonsReleased)
        press(buttons[name], false);
    // Keys drive the named buttons too.
    for (const auto& [name, codes] : bindings.buttons) {
        for (int code : codes) {
            if (input.keyDown(code)) press(buttons[name], true);
            if (input.keyUp(code)) press(buttons[name], false);
        }
    }
    for (const auto& [name, value] : frame.axes)
        axes[name] = std::clamp(value, -1.0f, 1.0f);
    for (const auto& [name, binding] : bindings.axes) {
        if (frame.axes.count(name)) continue;
        auto held = [&](const std::vector<int>& codes) {
            return std::any_of(codes.begin(), codes.end(), [&](int code) { return input.key(code); });
        };
        const bool positive = held(binding.positive);
        const bool negative = held(binding.negative);
        // Releasing the keys brings a moved axis back to 0; one never moved stays unset.
        if (positive != negative || axes.count(name))
            axes[name] = static_cast<float>(positive) - static_cast<float>(negative);
    }
}

}  // namespace engine

}  // namespace orbivore
