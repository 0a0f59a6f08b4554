#pragma once
// The mover with teleport pickups: steers the orb toward the pointer, boosts on "food3",
// jumps to a random point of the play field on "teleport", and lays the debris field.

#include "arena/mover_constants.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class Move : public Component {
public:
    float speed = 0;         // current speed factor
    float boostTimer = 0;    // accumulated seconds of the "food3" boost
    float boostTimer2 = 0;   // accumulated seconds of the teleport boost
    bool boosting = false;   // the "food3" boost runs
    bool boosting2 = false;  // the teleport boost runs
    float zpeed = 1;         // spin in degrees per physics step
    ObjectRef blue;          // boost visual; with blue2 it carries "BLUE"
    ObjectRef teleport;      // shown during the teleport boost
    ObjectRef blue2;         // second boost visual
    float Increase = 0;      // growth per scale axis for each "food3"
    ObjectRef player;        // the object a teleport moves (the orb)
    ObjectRef Grille;        // the play field: its sprite bounds
    TemplateRef Debris;      // the debris to scatter (tagged "Debris")
    int DebrisCount = 0;     // copies placed so far
    // Copies to place.
    int maxDebrisCount = *kMoveConstants.maxDebrisCountDefault;

    // Run by the repeating call "Generate": places one debris copy.
    void Generate();

    static void describe(Schema<Move>& schema);

protected:
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onTriggerContact2D(SceneObject& other) override;

private:
    void runSpeedRule();
};

}  // namespace orbivore
