/*
 * Drives an orb whose two boosts, one from "food3" and one from a teleport, share a single speed.
 * Contacts raise the speed and set a boost's flag; the physics step then steers with that speed
 * and advances both timers. The speed rule runs last in the physics step or in the frame step, as
 * the constants choose at compile time, and can override what the boosts left.
 */
#include "arena/move.h"

#include "arena/catalogue.h"
#include "arena/growth.h"
#include "arena/mover_core.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
constexpr const MoverConstants& kConstants = kMoveConstants;
// Dereferenced at compile time, so the build fails if the constants carry no teleport values.
constexpr TeleportBoostConstants kTeleport = *kMoveConstants.teleport;
}  // namespace

void Move::describe(Schema<Move>& schema) {
    schema.field("zpeed", &Move::zpeed)
        .field("blue", &Move::blue)
        .field("teleport", &Move::teleport)
        .field("blue2", &Move::blue2)
        .field("Increase", &Move::Increase)
        .field("player", &Move::player)
        .field("Grille", &Move::Grille)
        .field("Debris", &Move::Debris)
        .field("maxDebrisCount", &Move::maxDebrisCount);
}

void Move::onStart() {
    startMoving(*this, kConstants, speed);
    clearBoost({boosting, boostTimer});
    clearBoost({boosting2, boostTimer2});
    setActiveAll({blue, blue2, teleport}, false);
    startDebrisField(*this, kConstants, [this] { Generate(); });
}

void Move::onPhysicsStep() {
    const float deltaTime = time().smoothFrameTime();
    steerTowardPointer(*this, speed, zpeed);
    advanceBoost({boosting, boostTimer}, speed, kConstants.boostLength, kConstants.boostEndSpeed, deltaTime,
                 {blue, blue2});
    // The teleport boost has its own length and hands over the base speed as its end speed, unlike
    // the "food3" boost above.
    advanceBoost({boosting2, boostTimer2}, speed, kTeleport.length, kConstants.baseSpeed, deltaTime,
                 {teleport});
    // After the movement: a new freeze stops the orb from the next physics step on.
    if constexpr (kConstants.speedRule == SpeedRulePlace::EndOfPhysicsStep) runSpeedRule();
}

void Move::onFrame() {
    if constexpr (kConstants.speedRule == SpeedRulePlace::FrameStep) runSpeedRule();
}

// A freeze hides only the "food3" visuals; `teleport` is left to its own boost.
void Move::runSpeedRule() {
    const bool frozen = applySpeedRule(scene(), speed, kConstants.baseSpeed, {tags::Boost});
    if (frozen) setActiveAll({blue, blue2}, false);
}

void Move::onTriggerContact2D(SceneObject& other) {
    if (other.hasTag(tags::Food3)) {
        growBy(transform(), Increase);
        // A running boost keeps its timer: a second pickup does not extend it.
        startBoost(boosting, speed, kConstants.boostSpeed, other, {blue, blue2});
    }
    if (other.hasTag(tags::Teleport)) {
        // No distance test: the orb may land on top of debris.
        const std::optional<Vec3> landing = randomPointInField(random(), Grille);
        if (!landing)
            log().warning(
                "Move: a teleport found no play field (Grille with a sprite); the orb stays. Give "
                "Grille a sprite in the scene.");
        else if (SceneObject* orb = player.get())
            orb->transform().setPosition(*landing);
        else
            log().warning("Move: a teleport has no player to move; set the player field in the scene.");
        // Runs even when no landing was found or no player is set: the pickup is still used up and
        // the boost still starts. boostTimer2 is not reset here, so a teleport taken during the
        // boost does not restart its time.
        speed = kTeleport.speed;
        boosting2 = true;
        other.setActive(false);
        teleport.setActive(true);
        // Only the visuals go; `boosting` and its timer are untouched, so the "food3" boost keeps
        // counting.
        setActiveAll({blue, blue2}, false);
    }
}

void Move::Generate() {
    generateDebris(*this, kConstants, {Grille, Debris, DebrisCount, maxDebrisCount});
}

}  // namespace orbivore
