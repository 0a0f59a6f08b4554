#pragma once
// Makes an orb pulse: a sine swing drives the orb's core size and core colour through its
// setters, so the orb revalidates (shader and light) twice every frame step.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/math.h"
#include "presentation/orb.h"

namespace orbivore {

class ExampleOscillator : public Component {
public:
    ComponentRef<Orb> orb;     // the Orb on this object, taken at the start step
    float period = 3;          // seconds of game time for one full swing
    float min = 0.2f;          // core at the bottom of the swing
    float max = 0.8f;          // core at the top of the swing
    Color colorA{0, 0, 1, 1};  // core colour at the bottom
    Color colorB{0, 1, 0, 1};  // core colour at the top

    static void describe(Schema<ExampleOscillator>& schema);

protected:
    void onStart() override;
    // Game time stands still at time scale 0, so the swing stops there, but the orb is
    // still set (and revalidated) every frame.
    void onFrame() override;
};

}  // namespace orbivore
