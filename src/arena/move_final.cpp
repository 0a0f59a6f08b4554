/*
 * Drives an orb with one boost, whose speed is also changed by contacts and by the speed rule. A
 * contact may set the speed directly or start the boost; the following physics step steers with
 * it, advances the boost timer and, if the constants say so, applies the speed rule last. Tags
 * present in the scene, not only this component's flag, decide whether a raised speed is held and
 * whether food changes the orb's size.
 */
#include "arena/move_final.h"

#include "arena/catalogue.h"
#include "arena/growth.h"
#include "arena/mover_core.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
constexpr const MoverConstants& kConstants = kMoveFinalConstants;
constexpr float kMothershipSpeed = 1.2f;
}  // namespace

void moveFinal::describe(Schema<moveFinal>& schema) {
    schema.field("zpeed", &moveFinal::zpeed)
        .field("bluetext", &moveFinal::bluetext)
        .field("blueField", &moveFinal::blueField)
        .field("Decrease", &moveFinal::Decrease)
        .field("Increase", &moveFinal::Increase)
        .field("Grille", &moveFinal::Grille)
        .field("Debris", &moveFinal::Debris)
        .field("maxDebrisCount", &moveFinal::maxDebrisCount);
}

void moveFinal::onStart() {
    startMoving(*this, kConstants, speed);
    clearBoost({boosting, boostTimer});
    setActiveAll({bluetext, blueField}, false);
    startDebrisField(*this, kConstants, [this] { Generate(); });
}

void moveFinal::onPhysicsStep() {
    steerTowardPointer(*this, speed, zpeed);
    advanceBoost({boosting, boostTimer}, speed, kConstants.boostLength, kConstants.boostEndSpeed,
                 time().smoothFrameTime(), {bluetext, blueField});
    if constexpr (kConstants.speedRule == SpeedRulePlace::EndOfPhysicsStep) runSpeedRule();
}

void moveFinal::onFrame() {
    if constexpr (kConstants.speedRule == SpeedRulePlace::FrameStep) runSpeedRule();
}

void moveFinal::runSpeedRule() {
    // Frozen enemies hold a raised speed as the boost does.
    applySpeedRule(scene(), speed, kConstants.baseSpeed, {tags::Boost, tags::EnemiesFrozen});
}

void moveFinal::onTriggerContact2D(SceneObject& other) {
    if (other.hasTag(tags::Food3)) {
        if (scene().exists(tags::EnemiesFrozen)) {
            // During a freeze the pickup is just used up: no change of size and no boost.
            other.setActive(false);
        } else {
            // The sign of `Decrease` sets the direction: -0.2 takes an axis from 3 to 2.8, while a
            // positive value would enlarge the orb.
            growBy(transform(), Decrease);
            startBoost(boosting, speed, kConstants.boostSpeed, other, {bluetext, blueField});
        }
    }
    if (other.hasTag(tags::Food)) {
        other.setActive(false);
        // Checks the scene's tag and not `boosting`, so growth depends on the boost visual being
        // up.
        if (!scene().exists(tags::Boost)) growBy(transform(), Increase);
    }
    // Lasts only while "BLUE" or "orange2" holds the speed; otherwise the next physics step
    // restores the base speed.
    if (other.hasTag(tags::Mothership)) speed = kMothershipSpeed;
}

void moveFinal::Generate() {
    generateDebris(*this, kConstants, {Grille, Debris, DebrisCount, maxDebrisCount});
}

}  // namespace orbivore
