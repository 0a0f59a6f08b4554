#pragma once
// A button that lets time run again and removes a chosen object (a panel shown over a
// frozen scene). While the class-wide GameIsPaused is set, the next frame step presses it.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class DestroyBtn : public Component {
public:
    struct ClassWide {
        // No game code sets it: tools and scenes that freeze with a DestroyBtn panel may.
        bool GameIsPaused = false;
    };

    ObjectRef Object;  // removed by Resume

    static void describe(Schema<DestroyBtn>& schema);

    // Time scale 1, GameIsPaused false, then `Object` is destroyed.
    void Resume();

protected:
    void onFrame() override;
};

}  // namespace orbivore
