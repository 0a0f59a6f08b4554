/*
 * Chases the orb on physics steps and settles what a touch means. Contact with the orb either
 * knocks the enemy away, when a boost is present, or ends the round; food is handled on the same
 * path afterwards. `FreezePlayer` and `ImageGO` serve both the setup at creation and the loss.
 */
#include "battle/enemy_movement.h"

#include "arena/catalogue.h"
#include "arena/mover_core.h"
#include "battle/pursuit.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void EnemyMovement::describe(Schema<EnemyMovement>& schema) {
    schema.field("speed", &EnemyMovement::speed)
        .field("SparkRock", &EnemyMovement::SparkRock)
        .field("FreezePlayer", &EnemyMovement::FreezePlayer)
        .field("enemy", &EnemyMovement::enemy)
        .field("Grille", &EnemyMovement::Grille)
        .field("ImageGO", &EnemyMovement::ImageGO);
}

void EnemyMovement::onCreate() {
    target = scene().find(tags::Player);
    ExplosionSource = object().componentRef<SoundSource>();
    hideGameOverUnlessLost(scene(), ImageGO, FreezePlayer);
}

// Both freeze tags are looked up again at each step, so the chase resumes by itself once neither
// is present.
void EnemyMovement::onPhysicsStep() {
    if (scene().exists(tags::EnemiesFrozen) || scene().exists(tags::FreezeGame)) return;
    // The smoothed frame time, although this is a physics step, as the orb's own steering.
    if (Transform* orb = orbToChase(*this, "EnemyMovement", target, warnedNoTarget_))
        stepToward(transform(), orb->position(), speed * time().smoothFrameTime());
}

void EnemyMovement::onTriggerContact2D(SceneObject& other) {
    if (other.hasTag(tags::Player)) {
        if (scene().exists(tags::Boost)) {
            knockAway();
        } else {
            // `speed` is handed over because the loss also stops this enemy, leaving it at 0.
            endRoundAtOrb(*this, speed, FreezePlayer, ImageGO);
        }
    }
    // Runs for whatever was touched, the orb included, after the orb's own case is settled.
    swallowFood(other);
}

// The burst is spawned before the move, so it marks the place of the touch and not the landing
// point. Burst and sound come even when the move cannot be made.
void EnemyMovement::knockAway() {
    scene().spawn(SparkRock, transform().position());
    if (SoundSource* source = ExplosionSource.get()) source->play();
    const std::optional<Vec3> landing = randomPointInField(random(), Grille);
    SceneObject* moved = enemy.get();
    if (landing && moved) {
        moved->transform().setPosition(*landing);
    } else if (!warnedNoField_) {
        warnedNoField_ = true;
        log().warning("EnemyMovement on \"" + object().name() +
                      "\": a knock-away needs enemy and Grille (with a sprite), so the enemy stays; set both "
                      "in the scene.");
    }
}

}  // namespace orbivore
