#pragma once
// The pointer steered by keys and a controller's stick (platform/pointer_steering.h): the
// PointerSteering components join as they are enabled and leave as they are disabled; the
// engine moves the pointer once a frame, when the frame's input has been applied.

#include <vector>

#include "platform/input.h"
#include "platform/object_ref.h"
#include "platform/pointer_steering.h"

namespace orbivore::engine {

class KeySteering {
public:
    // Called by the components' enable and disable steps.
    void add(PointerSteering& steering);
    void remove(PointerSteering& steering);

    enum class MouseMoved { No, Yes };
    // Moves the pointer by what the steering keys and the stick hold, for `unscaledDeltaTime`
    // seconds at the speed of the steering enabled last, clamped to `screenSize`. In a frame
    // in which the mouse moved the pointer, the mouse has it.
    void steer(Input& input, MouseMoved mouseMoved, float unscaledDeltaTime, Vec2 screenSize) const;

private:
    std::vector<ComponentRef<PointerSteering>> components_;  // in the order they were enabled
};

}  // namespace orbivore::engine
