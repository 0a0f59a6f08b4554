#pragma once
// Steering without a mouse: a scene that carries an active and enabled PointerSteering lets
// the arrow keys, W A S D, a game controller's d-pad and its left stick place the pointer,
// which the orb's movers follow as they follow the mouse.
//
// With a `target` (the orb) the keys work as a joystick: while they are held, the pointer
// sits `reach` pixels from the target's place on the screen in the held direction (the stick
// in proportion), so the target flies that way however the camera follows it; once they are
// let go, the pointer rests on the target, which then stays where it is, as under a still
// mouse pointer on it. Without a target the keys move the pointer as a cursor, at `speed`
// pixels per second of real time (time scale and frame rate play no part), and it stays
// where they leave it. Either way it is clamped to the screen.
//
// A real mouse movement takes over at once: the pointer goes where the mouse is, and stays
// there until the keys steer again. While a focus panel is open (platform/widgets.h: a pause
// panel, an end-of-round menu) the same keys move the keyboard focus over its buttons
// instead, and the pointer stays where it is. A pointer placed by the keys is no cursor: it
// lights nothing under it, and the front end draws a marker where it is.

#include "platform/component.h"
#include "platform/object_ref.h"

namespace orbivore {

class PointerSteering : public Component {
public:
    float speed =
        1000;           // without a target: pixels per second with a key held or the stick pushed all the way
    ObjectRef target;   // what the keys steer from, the orb; none: they move the pointer as a cursor
    float reach = 120;  // with a target: how far from it, in pixels, a held key puts the pointer

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace orbivore
