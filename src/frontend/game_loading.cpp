/*
 * Loads a level in the background and lets it take over only on a press. The start step checks the
 * class-wide level name and either returns to the menu or starts the sequence, which creates the
 * load and then holds it back. The frame step and the button handler both end in Continue, which
 * releases that same load through async.
 */
#include "frontend/game_loading.h"

#include <string>

#include "frontend/load_level.h"
#include "frontend/loading_flow.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void GameLoading::describe(Schema<GameLoading>& schema) {
    schema.field("_keyCode", &GameLoading::_keyCode)
        .field("loadingInfo", &GameLoading::loadingInfo)
        .field("loadingIcon", &GameLoading::loadingIcon)
        .handler("Continue", &GameLoading::Continue);
}

void GameLoading::onStart() {
    const std::string& level = classWide<LoadLevel::ClassWide>().levelName;
    // Reached without a level button (a tool's --scene), or with a level gone from the build
    // list: a background load of it would never finish.
    if (!scene().inBuildList(level)) {
        fallBackToMainMenu(*this, level.empty() ? "The loading scene has no level to load (none was chosen)"
                                                : "The loading scene cannot load \"" + level +
                                                      "\": it is not in the build list");
        return;
    }
    startSequence(LoadAsyncScene());
}

Sequence GameLoading::LoadAsyncScene() {
    async = scene().loadInBackground(classWide<LoadLevel::ClassWide>().levelName);
    loadingIcon.setActive(true);
    loadingInfo.setActive(false);
    // Gives the icon one frame on screen before the prompt replaces it.
    co_await nextFrame();
    async->setAllowActivation(false);
    loadingIcon.setActive(false);
    loadingInfo.setActive(true);
}

void GameLoading::onFrame() {
    if (input().keyDown(_keyCode)) Continue();
}

void GameLoading::Continue() {
    // async is null until the sequence has created the load, and stays null after the fallback to
    // the menu, so a press then does nothing.
    if (async) async->setAllowActivation(true);
}

}  // namespace orbivore
