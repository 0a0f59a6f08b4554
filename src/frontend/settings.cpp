/*
 * Shows and erases the stored Relax record and counts contact points against it. At the start step
 * the record goes to its label and the confirmation panel is hidden; OpernRelaxTab brings the
 * panel up, and either closeRelaxTab or Reset takes it down.
 */
#include "frontend/settings.h"

#include "arena/catalogue.h"
#include "arena/eater_rules.h"
#include "frontend/records_contact.h"
#include "platform/schema.h"

namespace orbivore {

void settings::describe(Schema<settings>& schema) {
    schema.field("Tag", &settings::Tag)
        .field("Letters", &settings::Letters)
        .field("Increase", &settings::Increase)
        .field("resetBtn", &settings::resetBtn)
        .field("BestScore", &settings::BestScore)
        .field("ResetTableRelax", &settings::ResetTableRelax)
        .handler("OpernRelaxTab", &settings::OpernRelaxTab)
        .handler("closeRelaxTab", &settings::closeRelaxTab)
        .handler("Reset", &settings::Reset);
}

void settings::onStart() {
    // Reached from a paused round too: the screen always runs at normal speed.
    time().setTimeScale(1);
    resetBtn.setActive(true);
    eater_rules::showStoredRecord(prefs(), prefkeys::RelaxRecord, BestScore);
    ResetTableRelax.setActive(false);
}

void settings::OpernRelaxTab() {
    ResetTableRelax.setActive(true);
}

void settings::closeRelaxTab() {
    ResetTableRelax.setActive(false);
}

void settings::Reset() {
    // The label is passed along with the key so that the display can follow the erased record.
    eater_rules::eraseRecord(prefs(), prefkeys::RelaxRecord, BestScore);
    ResetTableRelax.setActive(false);
}

// Score is passed by reference and so adds up over contacts; it starts at 0 with each new
// component.
void settings::onTriggerContact2D(SceneObject& other) {
    eatForRecord(services(), transform(), other, {Tag, Increase, Letters, prefkeys::RelaxRecord, BestScore},
                 Score);
}

}  // namespace orbivore
