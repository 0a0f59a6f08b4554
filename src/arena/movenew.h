#pragma once
// The mover that freezes play at its start step (a start countdown resumes it) and stops
// the orb once the round's time is up. Its speed rule runs in the frame step.

#include "arena/mover_constants.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class Movenew : public Component {
public:
    float speed = 0;        // current speed factor
    float boostTimer = 0;   // accumulated seconds of the "food3" boost
    bool boosting = false;  // the "food3" boost runs
    float zpeed = 1;        // spin in degrees per physics step
    ObjectRef blue;         // boost visual; with blue2 it carries "BLUE"
    ObjectRef blue2;        // second boost visual
    float Increase = 0;     // growth per scale axis for each "food3"
    ObjectRef Grille;       // the play field: its sprite bounds
    TemplateRef Debris;     // the debris to scatter (tagged "Debris")
    int DebrisCount = 0;    // copies placed so far
    // Copies to place. The scene must set it; left at 0 the field holds a single copy.
    int maxDebrisCount = kMovenewConstants.maxDebrisCountDefault.value_or(0);

    // Run by the repeating call "Generate": places one debris copy.
    void Generate();

    static void describe(Schema<Movenew>& schema);

protected:
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onTriggerContact2D(SceneObject& other) override;

private:
    void runSpeedRule();
};

}  // namespace orbivore
