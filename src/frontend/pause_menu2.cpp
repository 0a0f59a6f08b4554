/*
 * Runs a pause menu from button handlers, leaving panels and time to the pause_actions helpers and
 * keeping the class-wide flag here. Only PauseButton and Resume write that flag; opening the
 * control table restarts time without touching it, so GameIsPaused can be true while the game
 * runs. Apart from this, the frame step shows or hides two elements by which tagged objects exist.
 */
#include "frontend/pause_menu2.h"

#include "arena/catalogue.h"
#include "frontend/pause_actions.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void PauseMenu2::describe(Schema<PauseMenu2>& schema) {
    schema.field("pauseMenuUI", &PauseMenu2::pauseMenuUI)
        .field("ControleTable", &PauseMenu2::ControleTable)
        .field("PauseDesappear", &PauseMenu2::PauseDesappear)
        .field("HighScoreTable", &PauseMenu2::HighScoreTable)
        .handler("PauseButton", &PauseMenu2::PauseButton)
        .handler("Resume", &PauseMenu2::Resume)
        .handler("OpenControleTable", &PauseMenu2::OpenControleTable)
        .handler("CloseControleTable", &PauseMenu2::CloseControleTable)
        .handler("LoadMenu", &PauseMenu2::LoadMenu)
        .handler("LoadTimer", &PauseMenu2::LoadTimer)
        .handler("LoadRelax", &PauseMenu2::LoadRelax)
        .handler("Loadsettings", &PauseMenu2::Loadsettings);
}

void PauseMenu2::onStart() {
    ControleTable.setActive(false);
    PauseDesappear.setActive(true);
    HighScoreTable.setActive(true);
}

void PauseMenu2::onFrame() {
    // Both elements follow their tags every frame, overriding whatever the start step or
    // Resume set.
    PauseDesappear.setActive(!scene().exists(tags::Finish));
    // With neither tag in the scene, PauseDesappear is shown and this table hidden, although the
    // start step showed both.
    HighScoreTable.setActive(scene().exists(tags::Finish2));
}

void PauseMenu2::PauseButton() {
    // A refused pause leaves the flag as it was rather than clearing it.
    if (pauseUnlessRefused(scene(), time(), pauseMenuUI)) classWide<ClassWide>().GameIsPaused = true;
}

void PauseMenu2::Resume() {
    resumeFromPause(time(), pauseMenuUI, ControleTable);
    classWide<ClassWide>().GameIsPaused = false;
    // Hidden only until the next frame step decides again from the "Finish" tag.
    PauseDesappear.setActive(false);
}

void PauseMenu2::OpenControleTable() {
    openControlTable(time(), ControleTable);
}
void PauseMenu2::CloseControleTable() {
    // Neither table handler touches the pause panel, so one that was open is still showing when
    // time freezes again.
    closeControlTable(time(), ControleTable);
}

void PauseMenu2::LoadMenu() {
    // The result can be ignored: on a refused load the helper has changed nothing, and the flag is
    // left alone either way.
    leaveForScene(time(), scene(), scenes::FirstScene);
}
void PauseMenu2::LoadTimer() {
    leaveForScene(time(), scene(), scenes::Timer);
}
void PauseMenu2::LoadRelax() {
    leaveForScene(time(), scene(), scenes::Relax);
}
void PauseMenu2::Loadsettings() {
    leaveForScene(time(), scene(), scenes::Settings);
}

}  // namespace orbivore
