#pragma once
// Moves a lane runner's power-up toward the runner: a fixed distance each frame along its own
// local z axis, whatever the frame time or the time scale.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class PowerupScript : public Component {
public:
    float objectSpeed = -0.5f;  // units per frame

    static void describe(Schema<PowerupScript>& schema);

protected:
    void onFrame() override;
};

}  // namespace orbivore
