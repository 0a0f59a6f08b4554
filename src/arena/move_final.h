#pragma once
// The mover for the levels with the mothership: boosts on "food3" unless enemies are
// frozen ("orange2"), grows on plain "food", slows down against the mothership.

#include "arena/mover_constants.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class moveFinal : public Component {
public:
    float speed = 0;        // current speed factor
    float boostTimer = 0;   // accumulated seconds of the "food3" boost
    bool boosting = false;  // the "food3" boost runs
    float zpeed = 1;        // spin in degrees per physics step
    ObjectRef bluetext;     // boost visual; with blueField it carries "BLUE"
    ObjectRef blueField;    // second boost visual
    float Decrease = 0;     // added per scale axis for each "food3"; negative shrinks the orb
    float Increase = 0;     // added per scale axis for each "food" eaten without a boost
    ObjectRef Grille;       // the play field: its sprite bounds
    TemplateRef Debris;     // the debris to scatter (tagged "Debris")
    int DebrisCount = 0;    // copies placed so far
    // Copies to place.
    int maxDebrisCount = *kMoveFinalConstants.maxDebrisCountDefault;

    // Run by the repeating call "Generate": places one debris copy.
    void Generate();

    static void describe(Schema<moveFinal>& schema);

protected:
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onTriggerContact2D(SceneObject& other) override;

private:
    void runSpeedRule();
};

}  // namespace orbivore
