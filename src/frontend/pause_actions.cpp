/*
 * Pairs panel changes with a time scale of 0 or 1 for the pause menus. The scale is set outright
 * and no earlier value is kept, so a game running at 0.5 resumes at 1.
 */
#include "frontend/pause_actions.h"

namespace orbivore {

bool pauseUnlessRefused(const Scene& scene, Clock& time, ObjectRef pausePanel) {
    // Asked first, so a refusal leaves the panel alone too.
    if (pauseRefused(scene)) return false;
    pausePanel.setActive(true);
    time.setTimeScale(0);
    return true;
}

void resumeFromPause(Clock& time, ObjectRef pausePanel, ObjectRef controlTable) {
    pausePanel.setActive(false);
    time.setTimeScale(1);
    controlTable.setActive(false);
}

void openControlTable(Clock& time, ObjectRef controlTable) {
    time.setTimeScale(1);
    controlTable.setActive(true);
}

void closeControlTable(Clock& time, ObjectRef controlTable) {
    time.setTimeScale(0);
    controlTable.setActive(false);
}

bool leaveForScene(Clock& time, Scene& scene, std::string_view sceneName) {
    // A refused load (logged by the scene) leaves the game paused behind its open panel.
    if (!scene.load(sceneName)) return false;
    time.setTimeScale(1);
    return true;
}

}  // namespace orbivore
