// What the desktop sends for rebinding a key: every key it has a code for carries a display
// name, and the mouse's side buttons arrive as keys too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "desktop/input_collector.h"
#include "desktop/key_codes.h"
#include "platform/input.h"

namespace orbivore {
namespace {

// Empty text is ruled out first because all_of is true for an empty range.
bool isNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(c); });
}

TEST(DesktopKeyNames, EveryKeyTheDesktopSendsHasADisplayName) {
    std::vector<SDL_Keycode> sdlKeys;
    for (SDL_Keycode k = 1; k < 128; ++k)
        sdlKeys.push_back(k);
    // SDL gives keys without a character their scancode with a high bit set, so they lie far above
    // 127 and need ranges of their own.
    for (SDL_Keycode k = SDLK_CAPSLOCK; k <= SDLK_KP_EQUALS; ++k)  // function, navigation, keypad
        sdlKeys.push_back(k);
    for (SDL_Keycode k = SDLK_F13; k <= SDLK_F15; ++k)
        sdlKeys.push_back(k);
    for (SDL_Keycode k = SDLK_LCTRL; k <= SDLK_RGUI; ++k)
        sdlKeys.push_back(k);
    int sent = 0;
    for (SDL_Keycode key : sdlKeys) {
        const int code = desktop::keyCodeFor(key);
        // The ranges also sweep over values the desktop has no code for; those are passed over,
        // not failed.
        if (code == keys::None) continue;
        ++sent;
        EXPECT_FALSE(isNumber(keys::name(code))) << SDL_GetKeyName(key) << " arrives as " << code;
        // A binary search only works if keys::all() is in ascending order.
        EXPECT_TRUE(std::binary_search(keys::all().begin(), keys::all().end(), code)) << SDL_GetKeyName(key);
    }
    // Without this count the test would pass even if no key had a code at all.
    EXPECT_GT(sent, 100);
}

TEST(DesktopKeyNames, TheMousesSideButtonsArriveAsKeys) {
    desktop::InputCollector collector;
    // Both presses arrive before take(), so one frame must hold the two, in order.
    for (Uint8 button : {SDL_BUTTON_X1, SDL_BUTTON_X2}) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = button;
        collector.handle(event);
    }
    const engine::InputFrame frame = collector.take();
    EXPECT_EQ(frame.keysPressed, (std::vector<int>{keys::Mouse2 + 1, keys::Mouse2 + 2}));
    EXPECT_EQ(keys::name(frame.keysPressed.front()), "Mouse3");
}

}  // namespace
}  // namespace orbivore
