#pragma once
// The pause menu of the Timer and Relax scenes: a pause panel, a control (help) table, an
// element that gives way to an end panel ("Finish") and a high-score table that appears
// with a records panel ("Finish2"). Its buttons resume, open and close the control table,
// and leave for the main menu, the Timer scene, the Relax scene or the records screen.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class PauseMenu2 : public Component {
public:
    // Class-wide, for other code to read: `classWide<PauseMenu2::ClassWide>()`.
    struct ClassWide {
        // True after the pause button opened the menu, false after Resume. A scene load does
        // not reset it, and leaving from the paused state keeps it.
        bool GameIsPaused = false;
    };

    ObjectRef pauseMenuUI;
    ObjectRef ControleTable;
    ObjectRef PauseDesappear;
    ObjectRef HighScoreTable;

    static void describe(Schema<PauseMenu2>& schema);

    void PauseButton();
    void Resume();
    void OpenControleTable();
    void CloseControleTable();
    void LoadMenu();
    void LoadTimer();
    void LoadRelax();
    void Loadsettings();

protected:
    void onStart() override;
    // Runs while the time scale is 0 as well, so the tag-driven elements stay current
    // behind the pause panel.
    void onFrame() override;
};

}  // namespace orbivore
