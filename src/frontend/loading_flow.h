#pragma once
// The way into a level through the loading scene "Loading", shared by the level buttons
// (LoadLevel) and the end-of-level trigger (GameFinish): the level's name goes into
// LoadLevel's class-wide levelName, which the loading scene (GameLoading) then loads.
//
// A name that is no scene of the build list (empty, misspelt, a level not built yet) would
// leave the player on the loading screen for good, so it is refused with a log line and the
// player goes back to the runner's menu "MainMenu" instead; levelName keeps its last good
// value.

#include <string_view>

namespace orbivore {

class Component;

// Sets levelName to `level` and loads "Loading"; or, for a level that is not in the build
// list, logs why (`asking` names who asked) and loads "MainMenu".
void goThroughLoading(const Component& asking, std::string_view level);

// Loads "MainMenu" after logging `why` and what happens now.
void fallBackToMainMenu(const Component& asking, std::string_view why);

}  // namespace orbivore
