#pragma once
// What a round ended with (EndState, app/replay/replay.h): seen in the running game, and
// told apart from another in words.

#include <string>

#include "app/replay/replay.h"
#include "engine/online/offline_game_services.h"
#include "engine/world/world.h"
#include "platform/prefs.h"
#include "platform/time.h"

namespace orbivore::app {

// The state now, with what the round submitted and unlocked. Call it before the objects go:
// at the end of the round's last frame, or before the scene load that ends it.
EndState observeEndState(const engine::World& world, const Clock& clock, const PreferenceStore& prefs,
                         const engine::OfflineGameServices::RoundPlay& play);

// The first differences between a recorded end state and a replayed one, in words ("the
// scores submitted: recorded TimerHighScore 430, replayed TimerHighScore 420; ..."); empty
// when they are the same.
std::string describeDifferences(const EndState& recorded, const EndState& replayed);

}  // namespace orbivore::app
