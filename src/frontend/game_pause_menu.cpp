#include "frontend/game_pause_menu.h"

#include "platform/input.h"
#include "platform/schema.h"

namespace orbivore {

void GamePauseMenu::describe(Schema<GamePauseMenu>& schema) {
    schema.field("pauseMenuUi", &GamePauseMenu::pauseMenuUi)
        .handler("ResumeGame", &GamePauseMenu::ResumeGame);
}

void GamePauseMenu::onFrame() {
    if (!input().keyDown(keys::Escape)) return;
    bool& isPaused = classWide<ClassWide>().IsPaused;
    const bool wasPaused = isPaused;
    isPaused = !isPaused;
    if (wasPaused) return;
    // The flag is set back to false right away, so every Escape press lands here again:
    // the menu opens, or stays open, and never closes on Escape.
    time().setTimeScale(0);
    input().setCursorLock(CursorLock::None);
    input().setCursorVisible(true);
    isPaused = false;
    pauseMenuUi.setActive(true);
}

void GamePauseMenu::ResumeGame() {
    time().setTimeScale(1);
    // The lock mode stays as it is; only the cursor is hidden again.
    input().setCursorVisible(false);
    classWide<ClassWide>().IsPaused = false;
    pauseMenuUi.setActive(false);
}

}  // namespace orbivore
