#include "arena/movenew.h"

#include "arena/catalogue.h"
#include "arena/growth.h"
#include "arena/mover_core.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
constexpr const MoverConstants& kConstants = kMovenewConstants;
}  // namespace

void Movenew::describe(Schema<Movenew>& schema) {
    schema.field("zpeed", &Movenew::zpeed)
        .field("blue", &Movenew::blue)
        .field("blue2", &Movenew::blue2)
        .field("Increase", &Movenew::Increase)
        .field("Grille", &Movenew::Grille)
        .field("Debris", &Movenew::Debris)
        .field("maxDebrisCount", &Movenew::maxDebrisCount);
}

void Movenew::onStart() {
    // Play stays frozen until a start countdown sets the time scale back to 1.
    startMoving(*this, kConstants, speed);
    clearBoost({boosting, boostTimer});
    setActiveAll({blue, blue2}, false);
    startDebrisField(*this, kConstants, [this] { Generate(); });
}

void Movenew::onPhysicsStep() {
    steerTowardPointer(*this, speed, zpeed);
    // The boost-end speed holds only until the next frame step restores the base speed.
    advanceBoost({boosting, boostTimer}, speed, kConstants.boostLength, kConstants.boostEndSpeed,
                 time().smoothFrameTime(), {blue, blue2});
    if constexpr (kConstants.speedRule == SpeedRulePlace::EndOfPhysicsStep) runSpeedRule();
}

void Movenew::onFrame() {
    if constexpr (kConstants.speedRule == SpeedRulePlace::FrameStep) runSpeedRule();
}

void Movenew::runSpeedRule() {
    // Time-up stops the orb for as long as the signal exists. Only `blue` is hidden here:
    // `blue2` stays shown until a running boost ends.
    if (scene().exists(tags::TimesUp)) {
        blue.setActive(false);
        speed = 0;
        return;
    }
    applySpeedRule(scene(), speed, kConstants.baseSpeed, {tags::Boost});
}

void Movenew::onTriggerContact2D(SceneObject& other) {
    if (other.hasTag(tags::Food3)) {
        growBy(transform(), Increase);
        startBoost(boosting, speed, kConstants.boostSpeed, other, {blue, blue2});
    }
}

void Movenew::Generate() {
    generateDebris(*this, kConstants, {Grille, Debris, DebrisCount, maxDebrisCount});
}

}  // namespace orbivore
