/*
 * Stores an unlock flag and applies it to a button, but reads it only in the start step, so
 * HiddenButton changes nothing on screen until this component next starts.
 */
#include "frontend/continue_game.h"

#include "arena/catalogue.h"
#include "platform/prefs.h"
#include "platform/schema.h"
#include "platform/widgets.h"

namespace orbivore {

void ContinueGame::describe(Schema<ContinueGame>& schema) {
    schema.field("startButton", &ContinueGame::startButton)
        .handler("HiddenButton", &ContinueGame::HiddenButton);
}

void ContinueGame::onStart() {
    // A flag never stored reads as 0, which leaves the button unusable.
    if (startButton) startButton->interactable = prefs().getInt(prefkeys::StartButton, 0) != 0;
}

void ContinueGame::HiddenButton() {
    prefs().setInt(prefkeys::StartButton, 1);
    prefs().save();
}

}  // namespace orbivore
