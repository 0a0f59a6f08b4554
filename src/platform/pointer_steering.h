#pragma once
// Steering without a mouse: a scene that carries an active and enabled PointerSteering lets
// the arrow keys, W A S D, a game controller's d-pad and its left stick move the pointer
// position, which the orb's movers follow as they follow the mouse.
//
// While those keys or the stick are held, the pointer moves at `speed` pixels per second of
// real time (time scale and frame rate play no part), clamped to the screen. A real mouse
// movement takes over at once: the pointer goes where the mouse is and the keys move it on
// from there. While a focus panel is open (platform/widgets.h: a pause panel, an end-of-round
// menu) the same keys move the keyboard focus over its buttons instead, and the pointer
// stays where it is.

#include "platform/component.h"

namespace orbivore {

class PointerSteering : public Component {
public:
    float speed = 1000;  // pixels per second with a key held or the stick pushed all the way

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace orbivore
