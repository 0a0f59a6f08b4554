#pragma once
// The engine's side of the input components read: each frame's InputFrame applied to it.

#include "engine/input/input_frame.h"
#include "platform/input.h"

namespace orbivore::engine {

// Clears last frame's went-down and went-up flags, then applies the frame: the pointer,
// keys, named buttons (and the keys bound to them) and axes.
void applyInputFrame(Input& input, const InputFrame& frame);

}  // namespace orbivore::engine
