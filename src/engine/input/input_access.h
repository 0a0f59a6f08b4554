#pragma once
// The engine's one way into Input's private state (platform/input.h), shared by every engine
// file that writes it: defined once, as the one-definition rule asks.

#include <cstdint>

#include "platform/input.h"

namespace orbivore {

struct Input::EngineAccess {
    static constexpr std::uint8_t kHeld = Input::kHeld, kDown = Input::kDown, kUp = Input::kUp;
    static auto& keys(Input& input) { return input.keys_; }
    static auto& buttons(Input& input) { return input.buttons_; }
    static auto& axes(Input& input) { return input.axes_; }
    static Vec2& pointer(Input& input) { return input.pointer_; }
};

}  // namespace orbivore
