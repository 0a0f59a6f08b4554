#pragma once
// Named buttons and axes and the keys behind them. The game's content configures them
// (content/config.json); the engine knows none of its own.

#include <map>
#include <string>
#include <vector>

namespace orbivore::engine {

// An axis at -1 while only negative keys are held, 1 while only positive ones are, 0 when
// both or none are (once it has been moved).
struct AxisBinding {
    std::vector<int> negative;  // key codes
    std::vector<int> positive;
};

struct InputBindings {
    std::map<std::string, std::vector<int>> buttons;  // a named button: the keys that press it
    std::map<std::string, AxisBinding> axes;
};

}  // namespace orbivore::engine
