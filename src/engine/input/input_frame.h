#pragma once
// What a frame source hands the engine for one frame: the pointer, the keys and named
// buttons that went down or up, the axes that changed, and interface objects clicked.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace orbivore::engine {

struct InputFrame {
    std::optional<Vec2> pointer;
    std::vector<int> keysPressed;
    std::vector<int> keysReleased;
    std::vector<std::string> buttonsPressed;
    std::vector<std::string> buttonsReleased;
    std::map<std::string, float> axes;  // values that change this frame; others keep theirs
    std::vector<std::string> clicks;    // interface objects clicked, by name
};

}  // namespace orbivore::engine
