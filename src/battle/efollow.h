#pragma once
// A short-lived homing mover, for projectiles: every frame it turns toward the orb and flies
// forward at 5 units a second; its object is destroyed 3 seconds after its first frame step.
// It halts while the game is frozen ("freezeGame"), so nothing homes on a frozen orb.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class efollow : public Component {
public:
    ObjectRef target;  // code-owned: the orb, looked up again every frame

    static void describe(Schema<efollow>& schema);

protected:
    void onFrame() override;

private:
    bool lifetimeRequested_ = false;
    bool warnedNoTarget_ = false;
};

}  // namespace orbivore
