#pragma once
// A clean-up zone: whatever 3D collider enters its trigger is destroyed (the obstacles and
// power-ups that went past the runner).

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class TriggerZoneScript : public Component {
public:
    static void describe(Schema<TriggerZoneScript>& schema);

protected:
    void onTriggerContact3D(SceneObject& other) override;
};

}  // namespace orbivore
