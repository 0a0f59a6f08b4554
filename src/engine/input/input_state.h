#pragma once
// The engine's side of the input components read: each frame's InputFrame applied to it.

#include "engine/input/input_bindings.h"
#include "engine/input/input_frame.h"
#include "platform/input.h"

namespace orbivore::engine {

// Clears last frame's went-down and went-up flags, then applies the frame: the pointer,
// keys, named buttons (and the keys bound to them) and axes (a frame's own value for an
// axis wins over its keys).
void applyInputFrame(Input& input, const InputFrame& frame, const InputBindings& bindings);

}  // namespace orbivore::engine
