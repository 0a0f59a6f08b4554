#pragma once
// The pointer steered by keys and a controller's stick (platform/pointer_steering.h): the
// PointerSteering components join as they are enabled and leave as they are disabled; the
// engine places the pointer once a frame, when the frame's input has been applied.
//
// The steering remembers whether the keys or the mouse placed the pointer last. Once the
// keys have, it keeps the pointer on its target (or where the keys leave it) until the
// mouse moves, so a joystick-steered orb neither drifts after the keys are let go nor
// jumps to wherever the unmoved mouse was.

#include <optional>
#include <vector>

#include "platform/input.h"
#include "platform/object_ref.h"
#include "platform/pointer_steering.h"
#include "platform/render.h"

namespace orbivore::engine {

class KeySteering {
public:
    // Called by the components' enable and disable steps.
    void add(PointerSteering& steering);
    void remove(PointerSteering& steering);

    struct Frame {
        bool mouseMoved = false;         // the mouse moved the pointer this frame: it has it
        bool focusPanelOpen = false;     // the keys move the keyboard focus instead
        float unscaledDeltaTime = 0;     // how long a cursor moved by the keys moves
        Vec2 screenSize{0, 0};           // the pointer stays on it
        const Camera* camera = nullptr;  // puts the target on the screen; none: no target
    };
    // Places the pointer by what the steering keys and the stick hold, as the steering enabled
    // last says.
    void steer(Input& input, const Frame& frame);

    // True while a steering is enabled and the keys, not the mouse, placed the pointer last.
    bool steersPointer() const { return !components_.empty() && keysPlacedPointer_; }

private:
    std::vector<ComponentRef<PointerSteering>> components_;  // in the order they were enabled
    bool keysPlacedPointer_ = false;
};

}  // namespace orbivore::engine
