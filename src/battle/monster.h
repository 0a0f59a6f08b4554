#pragma once
// A stationary shooter: every 3 seconds of game time it spawns a copy of its projectile at
// its own position, unless the game is frozen ("freezeGame"). A shot that fell due during a
// freeze is fired as soon as the freeze ends.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class Monster : public Component {
public:
    TemplateRef bullet;   // the projectile spawned at each shot
    float fireRate = 0;   // code-owned: seconds between shots, 3 from the start step
    double nextFire = 0;  // code-owned: game time after which the next shot is due

    static void describe(Schema<Monster>& schema);

protected:
    void onStart() override;
    void onFrame() override;

private:
    void CheckIfTimeToFire();
};

}  // namespace orbivore
