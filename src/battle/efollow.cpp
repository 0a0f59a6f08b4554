#include "battle/efollow.h"

#include "arena/catalogue.h"
#include "battle/pursuit.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
constexpr float kSpeed = 5;        // world units per second, along its own forward axis
constexpr float kLifeSeconds = 3;  // from its first frame step
}  // namespace

void efollow::describe(Schema<efollow>& /*schema*/) {}

void efollow::onFrame() {
    // One request at the first frame step: later ones could only ask for a later end.
    if (!lifetimeRequested_) {
        lifetimeRequested_ = true;
        scene().destroy(objectRef(), kLifeSeconds);
    }
    target = {};
    Transform* orb = orbToChase(*this, "efollow", target, warnedNoTarget_);
    if (!orb || scene().exists(tags::FreezeGame)) return;
    transform().lookAt(orb->position());
    transform().translate({0, 0, kSpeed * time().deltaTime()}, Space::Local);
}

}  // namespace orbivore
