#pragma once
// Spawns the lane runner's power-ups and obstacles in turn, one every spawnCycle seconds
// (at most one a frame), each on a lane drawn at random: x a whole number from -3 to 3.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class SpawnScript : public Component {
public:
    static constexpr int kLeastX = -3;
    static constexpr int kMostX = 3;

    TemplateRef obstacle;
    TemplateRef powerup;
    float timeElapsed = 0;     // seconds since the last spawn was due
    float spawnCycle = 0.5f;   // seconds between spawns; 0 or less spawns nothing
    bool spawnPowerup = true;  // the next spawn is a power-up

    static void describe(Schema<SpawnScript>& schema);

protected:
    void onFrame() override;

private:
    bool warnedCycle_ = false;
};

}  // namespace orbivore
