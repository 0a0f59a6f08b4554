#include "desktop/key_codes.h"

#include <algorithm>

#include "platform/input.h"

namespace orbivore::desktop {

int keyCodeFor(SDL_Keycode key) {
    // Printable keys, Backspace, Tab, Return, Escape and Delete share their character codes
    // with ours; SDL sends letters in lower case whatever the shift state. Other character
    // codes are no key of ours, and would show as a bare number on a key-binding button.
    if (key > 0 && key < 128) {
        const int code = static_cast<int>(key);
        return std::binary_search(keys::all().begin(), keys::all().end(), code) ? code : keys::None;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return keys::F1 + static_cast<int>(key - SDLK_F1);
    if (key >= SDLK_F13 && key <= SDLK_F15) return keys::F1 + 12 + static_cast<int>(key - SDLK_F13);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 257 + static_cast<int>(key - SDLK_KP_1);
    switch (key) {
        case SDLK_UP:
            return keys::UpArrow;
        case SDLK_DOWN:
            return keys::DownArrow;
        case SDLK_RIGHT:
            return keys::RightArrow;
        case SDLK_LEFT:
            return keys::LeftArrow;
        case SDLK_INSERT:
            return 277;
        case SDLK_HOME:
            return 278;
        case SDLK_END:
            return 279;
        case SDLK_PAGEUP:
            return 280;
        case SDLK_PAGEDOWN:
            return 281;
        case SDLK_KP_0:
            return 256;
        case SDLK_KP_PERIOD:
            return 266;
        case SDLK_KP_DIVIDE:
            return 267;
        case SDLK_KP_MULTIPLY:
            return 268;
        case SDLK_KP_MINUS:
            return 269;
        case SDLK_KP_PLUS:
            return 270;
        case SDLK_KP_ENTER:
            return 271;
        case SDLK_KP_EQUALS:
            return 272;
        case SDLK_RSHIFT:
            return 303;
        case SDLK_LSHIFT:
            return keys::LeftShift;
        case SDLK_RCTRL:
            return 305;
        case SDLK_LCTRL:
            return 306;
        case SDLK_RALT:
            return 307;
        case SDLK_LALT:
            return 308;
        default:
            return keys::None;
    }
}

}  // namespace orbivore::desktop
