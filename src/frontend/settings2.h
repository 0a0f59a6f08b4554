#pragma once
// The Timer record on the records and settings screen, with the quit confirmation and the
// start of the game-services platform (online leaderboards and achievements, automatic
// sign-in). Like its sibling `settings` it shows its record, erases it after a confirmation
// and scores contacts with the records screen's eat-and-score rule.

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/notification.h"
#include "platform/object_ref.h"
#include "platform/widgets.h"

namespace orbivore {

class Settings2 : public Component {
public:
    std::string Tag;                     // tag of the objects eaten on contact
    ComponentRef<TextLabel> Letters;     // running score
    float Increase = 0;                  // growth per eaten object, on each axis
    ObjectRef resetBtn2;                 // the reset control, shown at the start step
    ComponentRef<TextLabel> VetraScore;  // the Timer record
    ObjectRef Crown3;                    // record decoration, shown at the start step
    std::int32_t Kelmo = 0;              // internal: running contact score
    ObjectRef ResetTableTimer;           // confirmation panel for erasing the record
    ObjectRef ExitTable;                 // quit confirmation panel

    static void describe(Schema<Settings2>& schema);

    void OpernTimerTab();
    void closeTimerTab();
    void Reset2();
    void quitTable();
    void dontquitTable();
    void QuitGame();

    // Listens to the game-services platform's start-up-complete notification; being called
    // only stops the listening.
    void StartupCompleted();

protected:
    void onStart() override;
    void onTriggerContact2D(SceneObject& other) override;

private:
    Connection startupCompleted_;
};

}  // namespace orbivore
