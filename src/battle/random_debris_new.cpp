#include "battle/random_debris_new.h"

#include "arena/catalogue.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void RandomDebrisNew::describe(Schema<RandomDebrisNew>& schema) {
    schema.field("SparkRock", &RandomDebrisNew::SparkRock);
}

void RandomDebrisNew::onCreate() {
    latestDirectionChangeTime = 0;
    calcuateNewMovementVector();
    ExploSource = object().componentRef<SoundSource>();
}

void RandomDebrisNew::calcuateNewMovementVector() {
    // Drawn over the square, then normalised: diagonal headings come up a little more
    // often than those along the axes. That is the rock's known feel; keep it.
    const float a = random().range(-1, 1);
    const float b = random().range(-1, 1);
    const Vec2 drawn(a, b);
    const float drawnLength = glm::length(drawn);
    movementDirection = drawnLength > 0 ? drawn / drawnLength : Vec2(0, 0);
    movementPerSecond = movementDirection * characterVelocity;
}

void RandomDebrisNew::onFrame() {
    // Game time counts from the start of the game, not from the rock's creation, so a rock
    // spawned late takes a fresh heading in its first frame. The change runs while frozen
    // too: a rock may set off in a new direction when the freeze ends.
    const double now = time().time();
    if (now - latestDirectionChangeTime > directionChangeTime) {
        latestDirectionChangeTime = now;
        calcuateNewMovementVector();
    }
    if (scene().exists(tags::FreezeGame)) return;

    const Vec3 position = transform().position();
    const float step = time().deltaTime();
    transform().setPosition(
        {position.x + movementPerSecond.x * step, position.y + movementPerSecond.y * step, 0});
}

void RandomDebrisNew::onTriggerContact2D(SceneObject& other) {
    if (other.hasTag(tags::Player) && scene().exists(tags::Boost)) {
        const Vec3 where = transform().position();
        // A one-shot at a position, not the rock's own source: the sound must outlive the rock.
        if (ExploSource)
            audio().playClipAt(ExploSource->clip, where);
        else
            log().warning(
                "RandomDebrisNew: the rock has no sound source, so it shatters silently; add one "
                "with the shatter clip.");
        scene().destroy(objectRef());
        // Hidden at once: destruction waits for the end of the frame, and the rock must take
        // no part in any other contact or step before then.
        object().setActive(false);
        scene().spawn(SparkRock, where, identityRotation());
    }
    if (other.hasTag(tags::Food2)) other.setActive(false);
    if (other.hasTag(tags::Food3)) other.setActive(false);
}

}  // namespace orbivore
