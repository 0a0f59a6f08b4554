#pragma once
// The play field: the world box of the sprite on the scene object a component holds in its
// `Grille` field. Spawners, teleports, roaming hazards and respawns pick uniform random
// points in it.

#include <optional>

#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/random.h"
#include "platform/render.h"

namespace orbivore {

// The sprite bounds of `grille`, read afresh on every call (the field object may move or
// be rescaled). None when the object is gone or carries no sprite.
std::optional<Bounds> playFieldBounds(ObjectRef grille);

// A uniform point of the box, edges included, at z = 0. x is drawn before y: the order of
// the draws decides the points a seeded run produces, so keep it.
Vec3 randomPointIn(const Bounds& field, Random& random);

}  // namespace orbivore
