#pragma once
// A pause menu opened with the Escape key; it frees and shows the system cursor so the
// panel's buttons can be clicked. Escape only ever opens it: ResumeGame is the one way back.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class GamePauseMenu : public Component {
public:
    ObjectRef pauseMenuUi;
    // Public state for other code; lives for the whole process. Opening the menu leaves it
    // false, so it reads true only if other code set it.
    static inline bool IsPaused = false;

    static void describe(Schema<GamePauseMenu>& schema);

    void ResumeGame();

protected:
    void onFrame() override;
};

}  // namespace orbivore
