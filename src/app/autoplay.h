#pragma once
// The runner's autoplayer: each frame it points at the most attractive pickup while
// steering clear of debris. A simple deterministic policy of the runner, not a game
// component: it reads the scene as a player would see it and moves the pointer, nothing
// else. It drives the demo, soak runs and benchmarks.

#include <optional>

#include "engine/world/world.h"
#include "platform/math.h"
#include "platform/render.h"

namespace orbivore::app {

class Autoplayer {
public:
    // Where to put the pointer this frame (pixels, origin bottom-left), or nothing when the
    // scene has no orb or no main camera.
    std::optional<Vec2> pointer(const engine::World& world, Rendering& rendering);

private:
    ObjectRef target_;  // kept while it stays attractive, so the orb does not dither
};

}  // namespace orbivore::app
