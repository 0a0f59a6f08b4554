#pragma once
// Meant for a label near the player. It finds the orb at its creation step, but no step
// moves the label yet: followTarget is ready for whichever step a scene ends up needing.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class TextFollowPlayer : public Component {
public:
    ObjectRef target;  // the orb, found by its tag at the creation step
    float speed = 0;

    static void describe(Schema<TextFollowPlayer>& schema);

    // Moves this object in x and y straight toward the target by at most
    // speed x smoothed frame time, and sets its z to 0. Does nothing without a target.
    void followTarget();

protected:
    void onCreate() override;
};

}  // namespace orbivore
