#pragma once
// What the two button-driven pause menus have in common. Each menu keeps its own
// class-wide flag, so these helpers do the shared work and leave the flag to the caller.

#include <string_view>

#include "arena/pause_refusal.h"
#include "platform/object_ref.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace orbivore {

// Shows the pause panel and freezes time, unless the pause is refused. Returns whether the
// game is now paused by this call; a refused pause leaves the time scale untouched.
bool pauseUnlessRefused(const Scene& scene, Clock& time, ObjectRef pausePanel);

// Hides the pause panel and the control table and lets time run again.
void resumeFromPause(Clock& time, ObjectRef pausePanel, ObjectRef controlTable);

// The control table is read with the game running behind it; closing it always freezes
// time again, whatever the scale was before opening.
void openControlTable(Clock& time, ObjectRef controlTable);
void closeControlTable(Clock& time, ObjectRef controlTable);

// Loads the scene and lets time run, so the next scene never starts frozen by the pause.
// Returns whether the load was accepted; a refused one leaves the time scale as it was, so
// the round stays paused behind the open panel.
bool leaveForScene(Clock& time, Scene& scene, std::string_view sceneName);

}  // namespace orbivore
