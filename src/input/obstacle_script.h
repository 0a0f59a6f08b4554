#pragma once
// Moves a lane runner's obstacle toward the runner: a fixed distance each frame along its
// own local y axis, whatever the frame time or the time scale.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class ObstacleScript : public Component {
public:
    float objectSpeed = -0.5f;  // units per frame

    static void describe(Schema<ObstacleScript>& schema);

protected:
    void onFrame() override;
};

}  // namespace orbivore
