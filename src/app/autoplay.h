#pragma once
// The runner's autoplayer: each frame it points at the most attractive pickup while
// steering clear of debris. In a Relax round (the orb carries the Relax eater) it goes for
// a boost, then rams rocks while boosted, and keeps away from the score trap. In Battle it
// also keeps clear of enemies, their shots, the planets and the mothership, and rams the
// mothership once the red field is open (app/battle_autoplay.h). At a Timer or Relax
// round's end it declines the ad offer, so the end-of-round menu follows at once. A simple
// deterministic policy of the runner, not a game component: it reads the scene as a player
// would see it and moves the pointer, and answers that one offer, nothing else. It drives
// the demo, soak runs and benchmarks.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/battle_autoplay.h"
#include "engine/world/world.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace orbivore::app {

// What a pickup is worth to the autoplayer.
struct Appetite {
    std::string_view tag;
    float value;
};

class Autoplayer {
public:
    // Where to put the pointer this frame (pixels, origin bottom-left), or nothing when the
    // scene has no orb or no main camera.
    std::optional<Vec2> pointer(const engine::World& world, Rendering& rendering);
    // The interface object to click this frame: the ad offer's "no thanks" while it shows.
    std::optional<std::string> click(const engine::World& world) const;

private:
    // The most attractive object of these kinds, kept as the target; those near the dangers
    // are worth less.
    ObjectRef chooseTarget(const engine::World& world, Vec3 orb, std::span<const Appetite> appetites,
                           std::span<const battle_autoplay::Danger> dangers);
    Vec2 relaxPointer(const engine::World& world, const Camera& camera, Vec3 orb);
    // What the orb carries that the autoplayer asks about: a Relax eater, its collider.
    struct OrbParts {
        ObjectRef orb;
        std::size_t components = 0;
        bool relax = false;
        ComponentRef<CircleCollider2D> collider;
    };
    const OrbParts& partsOf(const ObjectRef& orb);

    ObjectRef target_;  // kept while it stays attractive, so the orb does not dither
    OrbParts orbParts_;
};

}  // namespace orbivore::app
