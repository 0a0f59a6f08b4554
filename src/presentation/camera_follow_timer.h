#pragma once
// Follows the orb over the Timer play field. The right and top limits (30.933, 27.422)
// do not mirror the left and bottom ones; they are kept exactly as tuned for this field.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class CameraFollowTimer : public Component {
public:
    ObjectRef targetToFollow;  // the player's orb

    static void describe(Schema<CameraFollowTimer>& schema);

protected:
    void onStart() override;
    // Uses no time, so it keeps following while the time scale is 0.
    void onFrame() override;
};

}  // namespace orbivore
