#pragma once
// The keys that steer and navigate, read from one frame's input. Steering (the pointer, see
// platform/pointer_steering.h) and the keyboard focus (engine/interface/interface_system.h)
// share them, so a key does the same kind of thing wherever it is pressed:
//   directions   the arrow keys, W A S D, a controller's d-pad and its left stick
//   next, back   Tab, and Tab with a Shift key held
//   confirm      Return, the keypad's Enter, Space and a controller's A button

#include "platform/input.h"
#include "platform/math.h"

namespace orbivore::engine {

enum class Direction { None, Up, Down, Left, Right };

// The unit vector of a direction (y up); zero for none.
Vec2 toVector(Direction direction);

// Where the held direction keys and the stick point: each key counts as one along its axis
// (opposite keys cancel), the stick adds its own position, and the sum is at most 1 long.
Vec2 heldSteering(const Input& input);

// A direction key that went down this frame, the first of up, down, left, right; or none.
Direction directionPressed(const Input& input);
// The direction the stick points to once pushed past half way along its main axis, or none.
Direction stickDirection(Vec2 stick);
// True while a key of that direction is held or the stick points that way.
bool isHeld(const Input& input, Direction direction);

bool confirmPressed(const Input& input);
// +1 for Tab, -1 for Tab with Shift held, 0 when Tab did not go down.
int tabPressed(const Input& input);

}  // namespace orbivore::engine
