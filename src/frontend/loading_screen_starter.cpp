/*
 * Waits for Space in the frame step and passes the scene name to a loading screen, the assigned
 * one or else the one on the same object.
 */
#include "frontend/loading_screen_starter.h"

#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene_loading_screen.h"
#include "platform/schema.h"

namespace orbivore {

void LoadingScreenStarter::describe(Schema<LoadingScreenStarter>& schema) {
    schema.field("SceneName", &LoadingScreenStarter::SceneName)
        .field("loader", &LoadingScreenStarter::loader);
}

void LoadingScreenStarter::onFrame() {
    if (loaded || !input().keyDown(keys::Space)) return;
    SceneLoadingScreen* screen = loader ? loader.get() : object().component<SceneLoadingScreen>();
    if (!screen) {
        log().warning("LoadingScreenStarter on \"" + object().name() +
                      "\": no SceneLoadingScreen to hand \"" + SceneName +
                      "\" to; give its loader, or put one on the same object.");
    } else {
        screen->LoadScene(SceneName);
    }
    // Set even when no screen was found, so the warning appears once and later presses are
    // ignored.
    loaded = true;
}

}  // namespace orbivore
