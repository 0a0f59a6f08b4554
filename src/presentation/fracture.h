#pragma once
// Breaks an object when the player touches it: a pre-broken copy takes its place and the
// whole object goes at the end of the frame.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class Fracture : public Component {
public:
    TemplateRef fractured;  // the broken version of this object

    static void describe(Schema<Fracture>& schema);

protected:
    // Runs whether or not this component is enabled.
    void onTriggerContact2D(SceneObject& other) override;
};

}  // namespace orbivore
