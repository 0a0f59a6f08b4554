#pragma once
// Buttons of the lane runner's menus: go to a level through the loading scene (by name, or
// the remembered last level), back to the runner's menu remembering the level, and quit.
//
// The level chosen last is class-wide: the loading scene reads it, and the main-menu and
// save-and-quit buttons remember it under "lastLevel", flushed to disk at once.

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class LoadLevel : public Component {
public:
    struct ClassWide {
        // The level the loading scene is to load; empty until a level is first chosen. It
        // lasts for the whole game, across scene loads.
        std::string levelName;
    };

    static void describe(Schema<LoadLevel>& schema);

    // levelName = `level`, then the loading scene (or "MainMenu" for a level not built).
    void LoadScene(std::string level);
    // The remembered "lastLevel" through the loading scene; "MainMenu" when none is stored.
    void ContinueGame();
    // Time runs again, levelName is remembered and flushed, then "MainMenu".
    void MainMenu();
    // levelName is remembered and flushed, then the game quits.
    void ApplicationExitSave();
    void ApplicationExit();

private:
    void rememberLevel();
};

}  // namespace orbivore
