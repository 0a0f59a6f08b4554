#include "arena/mover_core.h"

#include "arena/play_field.h"

#include <sstream>
#include <string>

#include "arena/catalogue.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace orbivore {

void setActiveAll(std::initializer_list<ObjectRef> objects, bool active) {
    for (const ObjectRef& object : objects)
        object.setActive(active);
}

void startMoving(Component& mover, const MoverConstants& constants, float& speed) {
    mover.time().setTimeScale(constants.startTimeScale);
    speed = constants.baseSpeed;
}

void clearBoost(BoostFields boost) {
    boost.timer = 0;
    boost.running = false;
}

void startDebrisField(Component& mover, const MoverConstants& constants, std::function<void()> generate) {
    mover.repeatCall(kGenerateCall, 0, constants.generateInterval, std::move(generate));
}

void steerTowardPointer(Component& mover, float speed, float zpeed) {
    Transform& orb = mover.transform();
    // Without a main camera the pointer has no place in the world: the orb only spins.
    const Camera* camera = mover.rendering().mainCamera();
    const float scaleX = orb.localScale().x;
    // A zero-width orb would divide by zero and could turn its position into NaN.
    if (camera && scaleX != 0) {
        const Vec3 pointer = camera->screenToWorld(mover.input().pointerPosition(), 0);
        const Vec3 from = orb.position();
        const Vec3 target{pointer.x, pointer.y, from.z};
        // The smoothed frame time, not the physics step: the distance per physics step
        // follows the frame rate. A bigger orb moves proportionally slower.
        const float step = speed * mover.time().smoothFrameTime() / scaleX;
        orb.setPosition(moveToward(from, target, step));
    }
    orb.rotate({0, 1, 0}, zpeed, Space::Local);
}

void advanceBoost(BoostFields boost, float& speed, float length, float endSpeed, float deltaTime,
                  std::initializer_list<ObjectRef> visuals) {
    if (!boost.running) return;
    boost.timer += deltaTime;
    if (boost.timer < length) return;
    speed = endSpeed;
    boost.timer = 0;
    boost.running = false;
    setActiveAll(visuals, false);
}

bool applySpeedRule(const Scene& scene, float& speed, float baseSpeed,
                    std::initializer_list<std::string_view> holdingSignals) {
    if (scene.exists(tags::FreezeGame)) {
        speed = 0;
        return true;
    }
    for (std::string_view signal : holdingSignals)
        if (scene.exists(signal)) return false;
    speed = baseSpeed;
    return false;
}

void startBoost(bool& boosting, float& speed, float boostSpeed, SceneObject& pickup,
                std::initializer_list<ObjectRef> visuals) {
    speed = boostSpeed;
    boosting = true;
    pickup.setActive(false);
    setActiveAll(visuals, true);
}

std::optional<Vec3> randomPointInField(Random& random, const ObjectRef& grille) {
    const std::optional<Bounds> box = playFieldBounds(grille);
    if (!box) return std::nullopt;
    return randomPointIn(*box, random);
}

namespace {

std::string noRoomWarning(const MoverConstants& constants) {
    std::ostringstream line;
    line << constants.name << ": no place for a debris copy at least " << constants.exclusionRadius
         << " units from the orb after " << kMaxDebrisDraws
         << " draws; the copy is skipped. Enlarge the play field (Grille) or move the orb away from it.";
    return line.str();
}

}  // namespace

void generateDebris(Component& mover, const MoverConstants& constants, DebrisFieldFields field) {
    const Vec3 orb = mover.transform().position();
    std::optional<Vec3> spot;
    for (int draw = 0; draw < kMaxDebrisDraws && !spot; ++draw) {
        // The box is read again for every draw: the field may move or grow meanwhile.
        const std::optional<Vec3> candidate = randomPointInField(mover.random(), field.grille);
        if (!candidate) {
            mover.log().warning(std::string(constants.name) +
                                ": the play field (Grille) is missing or has no sprite, so no debris is "
                                "placed; give Grille a sprite in the scene.");
            mover.cancelCall(kGenerateCall);
            return;
        }
        // A distance exactly equal to the radius is accepted.
        if (distance(*candidate, orb) >= constants.exclusionRadius) spot = candidate;
    }
    if (spot)
        mover.scene().spawn(field.debris, *spot, identityRotation());
    else
        mover.log().warning(noRoomWarning(constants));
    // Counted even when skipped, so the field always ends. The test follows the spawn, so a
    // count of 0 or 1 still yields one copy.
    field.debrisCount += 1;
    if (field.debrisCount >= field.maxDebrisCount) mover.cancelCall(kGenerateCall);
}

}  // namespace orbivore
