#pragma once
// Follows the orb over the standard play field; the only symmetric limits.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class CameraFollowPlayer : public Component {
public:
    ObjectRef targetToFollow;  // the player's orb

    static void describe(Schema<CameraFollowPlayer>& schema);

protected:
    void onStart() override;
    // Uses no time, so it keeps following while the time scale is 0.
    void onFrame() override;
};

}  // namespace orbivore
