#pragma once
// Follows the orb over the Battle play field.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class CameraFollowBattle : public Component {
public:
    ObjectRef targetToFollow;  // the player's orb

    static void describe(Schema<CameraFollowBattle>& schema);

protected:
    void onStart() override;
    // Uses no time, so it keeps following while the time scale is 0.
    void onFrame() override;
};

}  // namespace orbivore
