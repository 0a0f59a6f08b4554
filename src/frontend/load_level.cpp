/*
 * Handles the menu buttons that start, continue, leave or quit a level. Levels are entered through
 * goThroughLoading, which sets the class-wide levelName; leaving to the menu or quitting with a
 * save copies that name into the stored settings, where ContinueGame finds it.
 */
#include "frontend/load_level.h"

#include "arena/catalogue.h"
#include "frontend/loading_flow.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void LoadLevel::describe(Schema<LoadLevel>& schema) {
    schema.handler("LoadScene", &LoadLevel::LoadScene)
        .handler("ContinueGame", &LoadLevel::ContinueGame)
        .handler("MainMenu", &LoadLevel::MainMenu)
        .handler("ApplicationExitSave", &LoadLevel::ApplicationExitSave)
        .handler("ApplicationExit", &LoadLevel::ApplicationExit);
}

void LoadLevel::LoadScene(std::string level) {
    goThroughLoading(*this, level);
}

void LoadLevel::ContinueGame() {
    const std::string last = prefs().getString(prefkeys::LastLevel, "");
    if (last.empty()) {
        fallBackToMainMenu(*this,
                           object().name() + ": there is no level to continue yet (none is remembered)");
        return;
    }
    // The stored name may have left the build list since; goThroughLoading checks it again and
    // falls back to the menu.
    goThroughLoading(*this, last);
}

void LoadLevel::rememberLevel() {
    // An empty name would only forget the level remembered before: a level started without
    // a level button (a tool's --scene) has none to remember.
    const std::string& level = classWide<ClassWide>().levelName;
    if (!level.empty()) prefs().setString(prefkeys::LastLevel, level);
    prefs().save();
}

void LoadLevel::MainMenu() {
    // The menu may be reached from a frozen scene, so the scale is set back first.
    time().setTimeScale(1);
    rememberLevel();
    scene().load(scenes::MainMenu);
}

void LoadLevel::ApplicationExitSave() {
    rememberLevel();
    app().quit();
}

// Quits without rememberLevel, so an older stored level stays the one to continue.
void LoadLevel::ApplicationExit() {
    app().quit();
}

}  // namespace orbivore
