/*
 * Answers the orb's touch through the sound source looked up on its own object at creation;
 * without one, each such touch logs a warning instead.
 */
#include "battle/teleport.h"

#include "arena/catalogue.h"
#include "platform/log.h"
#include "platform/schema.h"

namespace orbivore {

void teleport::describe(Schema<teleport>& /*schema*/) {}

void teleport::onCreate() {
    TeleportSource = object().componentRef<SoundSource>();
}

void teleport::onTriggerContact2D(SceneObject& other) {
    if (!other.hasTag(tags::Player)) return;
    if (TeleportSource)
        TeleportSource->play();
    else
        log().warning(
            "teleport: the pickup has no sound source, so it stays silent; add one with the "
            "teleport clip.");
}

}  // namespace orbivore
