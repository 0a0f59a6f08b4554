#pragma once
// The Battle part of the runner's autoplayer: which pickups are safe to go for, the
// mothership to ram once the red field has frozen the enemies, and the push away from
// enemies, their shots, planets and the mothership. It reads the scene as a player sees it
// (where things are, how they move) and decides nothing for the game. In a scene without
// Battle hazards every function is neutral, so the Timer autoplay stays as it was.

#include <span>
#include <vector>

#include "engine/world/world.h"
#include "platform/math.h"

namespace orbivore::app::battle_autoplay {

// One danger the orb must keep clear of: where it is (or soon will be), how far it reaches,
// the clearance kept from it and how hard it pushes.
struct Danger {
    Vec2 at;
    float reach;
    float margin;
    float weight;
};

// The dangers of this frame: enemies and their shots, the planets where they will sweep in
// the next second, the mothership while it is deadly. Gathered once a frame, as they stand
// still while the autoplayer weighs its choices.
std::vector<Danger> dangersOf(const engine::World& world, bool shielded);

// How much of a pickup's worth is left once the danger around it counts: 1 far from every
// enemy and planet (and in a scene with none), less the nearer one is.
float safetyOf(std::span<const Danger> dangers, Vec3 pickup);

// The mothership while the enemies are frozen (the red field is open): ramming it wins the
// battle. None otherwise.
ObjectRef finalTarget(const engine::World& world);

// Where to steer away from the dangers. Zero when nothing is near.
Vec2 avoidance(std::span<const Danger> dangers, Vec3 orb, float orbRadius);

}  // namespace orbivore::app::battle_autoplay
