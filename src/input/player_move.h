#pragma once
// A walker moved by the key bindings "Forward", "Back", "Left" and "Right" of the active
// key-binding service (GameInput), along its own forward and right axes. Held keys add up.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class PlayerMove : public Component {
public:
    float speed = 20;  // units per second

    static void describe(Schema<PlayerMove>& schema);

protected:
    void onFrame() override;

private:
    bool warnedNoBindings_ = false;
};

}  // namespace orbivore
