#pragma once
// The way a Battle round is lost: after a short delay the game-over image shows and the time
// scale drops to 0. The eaters, the enemies and the mothership all end a round this way,
// each with its own delay.

#include "platform/object_ref.h"
#include "platform/time.h"

namespace orbivore {

// Waits `seconds` of game time, then shows `gameOverImage` and stops time. The wait is
// scaled: started while the game already stands still, it finishes only once time runs
// again.
Sequence freezeWithGameOver(Clock& clock, ObjectRef gameOverImage, double seconds);

}  // namespace orbivore
