#include <string>

#include "platform/input.h"

namespace orbivore {

namespace keys {

std::string name(int code) {
    switch (code) {
        case None:
            return "None";
        case Backspace:
            return "Backspace";
        case Tab:
            return "Tab";
        case Return:
            return "Return";
        case Escape:
            return "Escape";
        case Space:
            return "Space";
        case UpArrow:
            return "UpArrow";
        case DownArrow:
            return "DownArrow";
        case RightArrow:
            return "RightArrow";
        case LeftArrow:
            return "LeftArrow";
        case KeypadEnter:
            return "KeypadEnter";
        case RightShift:
            return "RightShift";
        case LeftShift:
            return "LeftShift";
        case LeftControl:
            return "LeftControl";
        case Mouse0:
            return "Mouse0";
        case Mouse1:
            return "Mouse1";
        case Mouse2:
            return "Mouse2";
        case GamepadA:
            return "GamepadA";
        case GamepadB:
            return "GamepadB";
        case GamepadStart:
            return "GamepadStart";
        case GamepadUp:
            return "GamepadUp";
        case GamepadDown:
            return "GamepadDown";
        case GamepadLeft:
            return "GamepadLeft";
        case GamepadRight:
            return "GamepadRight";
        default:
            break;
    }
    if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code - 'a' + 'A'));
    // Built by appending: g++ 12 warns falsely (-Wrestrict) on literal + string here.
    if (code >= '0' && code <= '9') {
        std::string digit = "Alpha";
        digit.push_back(static_cast<char>(code));
        return digit;
    }
    if (code >= F1 && code < F1 + 15) {
        std::string function = "F";
        function.append(std::to_string(code - F1 + 1));
        return function;
    }
    return std::to_string(code);
}

const std::vector<int>& all() {
    static const std::vector<int> codes = [] {
        std::vector<int> list{Backspace, Tab, Return, Escape, Space};
        for (int c = '0'; c <= '9'; ++c)
            list.push_back(c);
        for (int c = 'a'; c <= 'z'; ++c)
            list.push_back(c);
        list.push_back(KeypadEnter);
        for (int c = UpArrow; c <= LeftArrow; ++c)
            list.push_back(c);
        for (int c = F1; c < F1 + 15; ++c)
            list.push_back(c);
        list.push_back(RightShift);
        list.push_back(LeftShift);
        list.push_back(LeftControl);
        for (int c = Mouse0; c <= Mouse2; ++c)
            list.push_back(c);
        for (int c = GamepadA; c <= GamepadRight; ++c)
            list.push_back(c);
        return list;
    }();
    return codes;
}

}  // namespace keys

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

bool Input::buttonFlag(std::string_view name, std::uint8_t bit) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && (it->second & bit);
}

}  // namespace orbivore
