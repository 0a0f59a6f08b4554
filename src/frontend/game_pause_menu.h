#pragma once
// A pause menu opened with the Escape key; it frees and shows the system cursor so the
// panel's buttons can be clicked. Escape only ever opens it: ResumeGame is the one way back.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class GamePauseMenu : public Component {
public:
    // Class-wide, for other code: `classWide<GamePauseMenu::ClassWide>()`.
    struct ClassWide {
        // Opening the menu leaves it false, so it reads true only if other code set it.
        bool IsPaused = false;
    };

    ObjectRef pauseMenuUi;

    static void describe(Schema<GamePauseMenu>& schema);

    void ResumeGame();

protected:
    void onFrame() override;
};

}  // namespace orbivore
