/*
 * Covers a background scene load with a screen: a request is checked, the screen shown and
 * activation held back, until a sequence finds the load done and the minimum time over.
 */
#include "platform/scene_loading_screen.h"

#include <fmt/format.h>

#include "platform/log.h"
#include "platform/scene.h"

namespace orbivore {

bool SceneLoadingScreen::LoadScene(std::string_view sceneName) {
    if (load_) {
        log().warning(fmt::format("The loading screen on \"{}\" is loading already; \"{}\" is not loaded.",
                                  object().name(), sceneName));
        return false;
    }
    if (!scene().inBuildList(sceneName)) {
        log().error(
            fmt::format("The loading screen on \"{}\" cannot load \"{}\": no scene of the build list has "
                        "that name; staying in \"{}\".",
                        object().name(), sceneName, scene().name()));
        return false;
    }
    screen.setActive(true);
    load_ = scene().loadInBackground(sceneName);
    load_->setAllowActivation(false);
    startSequence(ShowUntilLoaded());
    return true;
}

Sequence SceneLoadingScreen::ShowUntilLoaded() {
    const double shownAt = time().realTime();
    // With a minimum of 2 seconds, a load done after 0.5 still shows the screen for 2, and one
    // that takes 5 shows it for 5.
    while (!load_->isDone() || time().realTime() - shownAt < minimumSeconds)
        co_await nextFrame();
    load_->setAllowActivation(true);
}

}  // namespace orbivore
