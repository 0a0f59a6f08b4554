#pragma once
// The end of a lane-runner level: a 3D trigger that sends the runner (tagged "Player") on to
// the next level through the loading scene. Put it on an object with a 3D trigger collider.

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class GameFinish : public Component {
public:
    std::string level;  // where the runner goes next

    static void describe(Schema<GameFinish>& schema);

protected:
    void onTriggerContact3D(SceneObject& other) override;
};

}  // namespace orbivore
