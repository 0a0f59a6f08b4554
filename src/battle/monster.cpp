#include "battle/monster.h"

#include "arena/catalogue.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
constexpr float kFireRate = 3;
}

void Monster::describe(Schema<Monster>& schema) {
    schema.field("bullet", &Monster::bullet);
}

void Monster::onStart() {
    fireRate = kFireRate;
    nextFire = time().time();
}

void Monster::onFrame() {
    CheckIfTimeToFire();
}

// The first shot comes at the first frame whose game time is later than the start step's.
void Monster::CheckIfTimeToFire() {
    if (scene().exists(tags::FreezeGame)) return;
    const double now = time().time();
    if (now <= nextFire) return;
    scene().spawn(bullet, transform().position());
    nextFire = now + fireRate;
}

}  // namespace orbivore
