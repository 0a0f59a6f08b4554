#pragma once
// The pause menu of the Battle levels: a pause panel and a control (help) table, with the
// same navigation as the Timer and Relax menu plus a button that starts Battle afresh from
// its first level.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class PauseMenuBattle : public Component {
public:
    // Class-wide, for other code to read: `classWide<PauseMenuBattle::ClassWide>()`.
    struct ClassWide {
        bool GameIsPaused = false;  // its own flag, not shared with PauseMenu2
    };

    ObjectRef pauseMenuUI;
    ObjectRef ControleTable;

    static void describe(Schema<PauseMenuBattle>& schema);

    void PauseButton();
    void Resume();
    void OpenControleTable();
    void CloseControleTable();
    void LoadMenu();
    void LoadTimer();
    void LoadRelax();
    void Loadsettings();
    void Loadnewbattle();

protected:
    void onStart() override;
};

}  // namespace orbivore
