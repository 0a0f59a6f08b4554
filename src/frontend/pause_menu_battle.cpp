/*
 * Ties the buttons of the Battle pause menu to shared helpers that pause, resume, open or close
 * the control table and leave for another scene. A button reaches its method through the handler
 * names given in describe, and the method passes on the clock, scene or panels that the helper
 * needs. The class-wide GameIsPaused flag is kept here, outside the helpers, and changes only in
 * PauseButton and Resume.
 */
#include "frontend/pause_menu_battle.h"

#include "arena/catalogue.h"
#include "frontend/pause_actions.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void PauseMenuBattle::describe(Schema<PauseMenuBattle>& schema) {
    schema.field("pauseMenuUI", &PauseMenuBattle::pauseMenuUI)
        .field("ControleTable", &PauseMenuBattle::ControleTable)
        .handler("PauseButton", &PauseMenuBattle::PauseButton)
        .handler("Resume", &PauseMenuBattle::Resume)
        .handler("OpenControleTable", &PauseMenuBattle::OpenControleTable)
        .handler("CloseControleTable", &PauseMenuBattle::CloseControleTable)
        .handler("LoadMenu", &PauseMenuBattle::LoadMenu)
        .handler("LoadTimer", &PauseMenuBattle::LoadTimer)
        .handler("LoadRelax", &PauseMenuBattle::LoadRelax)
        .handler("Loadsettings", &PauseMenuBattle::Loadsettings)
        .handler("Loadnewbattle", &PauseMenuBattle::Loadnewbattle);
}

void PauseMenuBattle::onStart() {
    ControleTable.setActive(false);
}

void PauseMenuBattle::PauseButton() {
    // The flag goes up only when the helper reports success, so a refused pause leaves
    // GameIsPaused as it was.
    if (pauseUnlessRefused(scene(), time(), pauseMenuUI)) classWide<ClassWide>().GameIsPaused = true;
}

void PauseMenuBattle::Resume() {
    resumeFromPause(time(), pauseMenuUI, ControleTable);
    classWide<ClassWide>().GameIsPaused = false;
}

void PauseMenuBattle::OpenControleTable() {
    openControlTable(time(), ControleTable);
}
void PauseMenuBattle::CloseControleTable() {
    closeControlTable(time(), ControleTable);
}

void PauseMenuBattle::LoadMenu() {
    leaveForScene(time(), scene(), scenes::FirstScene);
}
void PauseMenuBattle::LoadTimer() {
    leaveForScene(time(), scene(), scenes::Timer);
}
void PauseMenuBattle::LoadRelax() {
    leaveForScene(time(), scene(), scenes::Relax);
}
void PauseMenuBattle::Loadsettings() {
    leaveForScene(time(), scene(), scenes::Settings);
}
void PauseMenuBattle::Loadnewbattle() {
    // A new battle begins at Level1, whichever level the menu was opened in.
    leaveForScene(time(), scene(), scenes::Level1);
}

}  // namespace orbivore
