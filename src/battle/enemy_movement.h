#pragma once
// The chasing enemy: it slides straight toward the orb at a steady speed, in the play plane,
// and halts while the enemies are frozen ("orange2") or the game is ("freezeGame"). Reaching
// an unshielded orb ends the round; reaching a boosted one ("BLUE") knocks it away to a
// random point of the play field, from where it chases again. It swallows the food it runs
// over. Expected to be tagged "Enemy", the tag the battle eaters react to.

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class EnemyMovement : public Component {
public:
    // Largest move per physics step: speed x the smoothed frame time. 0 once the enemy has
    // ended the round.
    float speed = 0;
    ObjectRef target;                           // code-owned: the orb, found at creation
    TemplateRef SparkRock;                      // burst at the enemy when it is knocked away
    ObjectRef FreezePlayer;                     // carries "freezeGame"; shown when the enemy ends the round
    ObjectRef enemy;                            // what a knock-away moves (normally the enemy itself)
    ObjectRef Grille;                           // its sprite bounds are the play field
    ComponentRef<SoundSource> ExplosionSource;  // code-owned: the enemy's own, played on a knock-away
    ObjectRef ImageGO;                          // game-over image

    static void describe(Schema<EnemyMovement>& schema);

protected:
    void onCreate() override;
    void onPhysicsStep() override;
    void onTriggerContact2D(SceneObject& other) override;

private:
    void knockAway();

    bool warnedNoTarget_ = false;
    bool warnedNoField_ = false;
};

}  // namespace orbivore
