#pragma once
// What the battle spawners share: when they must stay silent, and how a copy lands on the
// play field.

#include "platform/object_ref.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace orbivore {

// True while the round is over ("timesup") or lost and frozen ("freezeGame"). Spawners skip
// their spawn then; their rhythm goes on.
bool spawningSilenced(const Scene& scene);

// Spawns a copy of `objectTemplate`, with no rotation, at a random point of the play field
// held by `grille`. False, spawning nothing, when the field object is gone or has no sprite.
bool spawnInPlayField(Scene& scene, Random& random, const TemplateRef& objectTemplate, ObjectRef grille);

}  // namespace orbivore
