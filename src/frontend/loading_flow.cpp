/*
 * Checks a level name against the build list before entering the loading scene, and provides the
 * logged return to the menu that GameLoading uses too.
 */
#include "frontend/loading_flow.h"

#include <string>

#include "arena/catalogue.h"
#include "frontend/load_level.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace orbivore {

void fallBackToMainMenu(const Component& asking, std::string_view why) {
    asking.log().warning(std::string(why) + "; going back to \"" + std::string(scenes::MainMenu) +
                         "\" instead of waiting on the loading screen.");
    asking.scene().load(scenes::MainMenu);
}

void goThroughLoading(const Component& asking, std::string_view level) {
    if (!asking.scene().inBuildList(level)) {
        fallBackToMainMenu(asking, asking.object().name() + ": the level \"" + std::string(level) +
                                       "\" is not in the build list (check the level's name)");
        return;
    }
    // Set before the load, because GameLoading reads it in its start step. It is a copy, since the
    // view may point into a caller's local string, as in ContinueGame.
    asking.classWide<LoadLevel::ClassWide>().levelName = std::string(level);
    asking.scene().load(scenes::Loading);
}

}  // namespace orbivore
