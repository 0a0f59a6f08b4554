#pragma once
// The way a Battle round is lost: after a short delay the game-over image shows and the time
// scale drops to 0. The eaters, the enemies and the mothership all end a round this way,
// each with its own delay.
//
// A won battle stays won. Once the mothership is beaten ("battleWon" holds) nothing loses
// the round: no hunter, turret, projectile, planet, rock or the red field's limit, and no
// loss that was already on its way, since a freeze then would hold the ending's load back
// for good.

#include "platform/object_ref.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace orbivore {

// Whether the battle is won: the object carrying "battleWon" is shown.
bool battleWon(const Scene& scene);

// Waits `seconds` of game time, then shows `gameOverImage` and stops time, unless the battle
// was won meanwhile. The wait is scaled: started while the game already stands still, it
// finishes only once time runs again.
Sequence freezeWithGameOver(Clock& clock, const Scene& scene, ObjectRef gameOverImage, double seconds);

}  // namespace orbivore
