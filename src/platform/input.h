#pragma once
// Input as game code reads it in a frame: the pointer, keys by integer key code, named
// buttons and axes, and the system cursor.
//
// Pointer positions are in pixels with the origin at the bottom-left corner of the screen
// (y grows upward, as in the world). The engine fills this state once per frame from the
// frame source: live devices, a script, or a recorded session.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace orbivore {

// Key codes. Letters use their lower-case character codes (97..122), digits theirs (48..57);
// a game controller's buttons have codes of their own, so scenes and scripts name them as keys.
namespace keys {
inline constexpr int None = 0;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int A = 97;
inline constexpr int D = 100;
inline constexpr int S = 115;
inline constexpr int W = 119;
inline constexpr int Z = 122;
inline constexpr int KeypadEnter = 271;
inline constexpr int UpArrow = 273;
inline constexpr int DownArrow = 274;
inline constexpr int RightArrow = 275;
inline constexpr int LeftArrow = 276;
inline constexpr int F1 = 282;
inline constexpr int F11 = 292;
inline constexpr int F12 = 293;
inline constexpr int RightShift = 303;
inline constexpr int LeftShift = 304;
inline constexpr int LeftControl = 306;
inline constexpr int Mouse0 = 323;    // left mouse button
inline constexpr int Mouse1 = 324;    // right mouse button
inline constexpr int Mouse2 = 325;    // middle mouse button
inline constexpr int GamepadA = 330;  // the lower face button
inline constexpr int GamepadB = 331;  // the right face button
inline constexpr int GamepadStart = 332;
inline constexpr int GamepadUp = 333;  // the d-pad
inline constexpr int GamepadDown = 334;
inline constexpr int GamepadLeft = 335;
inline constexpr int GamepadRight = 336;
inline constexpr int Count = 340;  // every key code is below this

// The display name of a key code ("None", "Escape", "W", "UpArrow", "Comma", "Keypad5",
// "Mouse0", ...), as a key-binding button shows it; unknown codes read as their decimal
// number.
std::string name(int keyCode);
// The key code of a display name, in any case ("space", "W", "keypad5"), or nothing.
std::optional<int> fromName(std::string_view name);
// Every key code that has a name, in ascending order: each one a front end can send.
const std::vector<int>& all();
}  // namespace keys

// A key as a component field holds it: scene files name it by its display name ("Escape",
// "GamepadStart").
struct KeyCode {
    int code = keys::None;
    bool operator==(const KeyCode&) const = default;
};

// The named axes of a game controller's left stick, -1..1 with right and up positive. They
// sit beside the axes the content configures and keep their value until the stick moves.
namespace stickaxes {
inline constexpr std::string_view LeftX = "LeftStickX";
inline constexpr std::string_view LeftY = "LeftStickY";
}  // namespace stickaxes

enum class CursorLock { None, Locked, Confined };

class Input {
public:
    Vec2 pointerPosition() const { return pointer_; }

    bool key(int code) const { return flag(code, kHeld); }
    bool keyDown(int code) const { return flag(code, kDown); }  // went down this frame
    bool keyUp(int code) const { return flag(code, kUp); }      // went up this frame

    // Named buttons ("Fire", "Jump") and axes ("Horizontal", -1..1).
    bool button(std::string_view name) const { return buttonFlag(name, kHeld); }
    bool buttonDown(std::string_view name) const { return buttonFlag(name, kDown); }
    bool buttonUp(std::string_view name) const { return buttonFlag(name, kUp); }
    float axis(std::string_view name) const;
    // A game controller's left stick: the two axes above.
    Vec2 stick() const { return {axis(stickaxes::LeftX), axis(stickaxes::LeftY)}; }

    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    CursorLock cursorLock() const { return cursorLock_; }
    void setCursorLock(CursorLock lock) { cursorLock_ = lock; }

    // The engine's way to apply each frame's input (engine/input/input_state.h).
    struct EngineAccess;

private:
    static constexpr std::uint8_t kHeld = 1, kDown = 2, kUp = 4;
    bool flag(int code, std::uint8_t bit) const {
        return code > 0 && code < keys::Count && (keys_[static_cast<std::size_t>(code)] & bit);
    }
    bool buttonFlag(std::string_view name, std::uint8_t bit) const;

    Vec2 pointer_{0, 0};
    std::array<std::uint8_t, keys::Count> keys_{};
    std::map<std::string, std::uint8_t, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> axes_;
    bool cursorVisible_ = true;
    CursorLock cursorLock_ = CursorLock::None;
};

}  // namespace orbivore
