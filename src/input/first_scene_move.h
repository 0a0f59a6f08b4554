#pragma once
// Turns its object slowly about its own up axis, a little every physics step: the title
// scene's slow rotator. It stands still at time scale 0, with the physics steps.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class FirstSceneMove : public Component {
public:
    float zpeed = 1;  // degrees per physics step

    static void describe(Schema<FirstSceneMove>& schema);

protected:
    void onPhysicsStep() override;
};

}  // namespace orbivore
