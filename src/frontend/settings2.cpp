/*
 * Keeps the Timer record on the records screen, confirms quitting and starts the game services.
 * onStart sets up the display, subscribes to the start-up notification and then starts the
 * services; the first notification ends the subscription. Two panels, for erasing the record and
 * for quitting, begin hidden and are each opened and closed by their own handlers.
 */
#include "frontend/settings2.h"

#include "arena/catalogue.h"
#include "arena/eater_rules.h"
#include "frontend/records_contact.h"
#include "platform/application.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/schema.h"

namespace orbivore {

void Settings2::describe(Schema<Settings2>& schema) {
    schema.field("Tag", &Settings2::Tag)
        .field("Letters", &Settings2::Letters)
        .field("Increase", &Settings2::Increase)
        .field("resetBtn2", &Settings2::resetBtn2)
        .field("VetraScore", &Settings2::VetraScore)
        .field("Crown3", &Settings2::Crown3)
        .field("ResetTableTimer", &Settings2::ResetTableTimer)
        .field("ExitTable", &Settings2::ExitTable)
        .handler("OpernTimerTab", &Settings2::OpernTimerTab)
        .handler("closeTimerTab", &Settings2::closeTimerTab)
        .handler("Reset2", &Settings2::Reset2)
        .handler("quitTable", &Settings2::quitTable)
        .handler("dontquitTable", &Settings2::dontquitTable)
        .handler("QuitGame", &Settings2::QuitGame);
}

void Settings2::onStart() {
    time().setTimeScale(1);
    resetBtn2.setActive(true);
    eater_rules::showStoredRecord(prefs(), prefkeys::TimerRecord, VetraScore);
    Crown3.setActive(true);
    // The listener is connected before start is called, so a notification sent during that call
    // would still reach it. The connection is kept in a member because StartupCompleted needs it
    // to disconnect.
    startupCompleted_ = gameServices().startupCompleted().connect([this] { StartupCompleted(); });
    // Every visit starts the platform again: no cloud saving, sign in and load cloud data.
    gameServices().start({.cloudSaving = false, .automaticSignIn = true, .automaticCloudLoad = true});
    ResetTableTimer.setActive(false);
    ExitTable.setActive(false);
}

void Settings2::StartupCompleted() {
    // This makes the listener one-shot: later notifications no longer reach this object.
    startupCompleted_.disconnect();
}

void Settings2::OpernTimerTab() {
    ResetTableTimer.setActive(true);
}

void Settings2::closeTimerTab() {
    ResetTableTimer.setActive(false);
}

void Settings2::Reset2() {
    // Only the Timer key is erased; the Relax record has its own key and its own component.
    eater_rules::eraseRecord(prefs(), prefkeys::TimerRecord, VetraScore);
    ResetTableTimer.setActive(false);
}

void Settings2::quitTable() {
    ExitTable.setActive(true);
}

void Settings2::dontquitTable() {
    ExitTable.setActive(false);
}

void Settings2::QuitGame() {
    log().info("Quitting game...");
    // The panel is hidden before the quit request, so it is not left open if the program runs on
    // for a while.
    ExitTable.setActive(false);
    app().quit();
}

void Settings2::onTriggerContact2D(SceneObject& other) {
    // Kelmo carries the running score from one contact to the next, apart from the score that the
    // sibling component keeps.
    eatForRecord(services(), transform(), other, {Tag, Increase, Letters, prefkeys::TimerRecord, VetraScore},
                 Kelmo);
}

}  // namespace orbivore
