/*
 * Looks up named axes and buttons without adding them, so an unknown name reads as 0 or false.
 */
#include "platform/input.h"

namespace orbivore {

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

bool Input::buttonFlag(std::string_view name, std::uint8_t bit) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && (it->second & bit);
}

}  // namespace orbivore
