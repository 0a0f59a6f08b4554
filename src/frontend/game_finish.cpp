#include "frontend/game_finish.h"

#include "arena/catalogue.h"
#include "frontend/loading_flow.h"
#include "platform/schema.h"

namespace orbivore {

void GameFinish::describe(Schema<GameFinish>& schema) {
    schema.field("level", &GameFinish::level);
}

void GameFinish::onTriggerContact3D(SceneObject& other) {
    // Only the runner counts: the orb game's "player" and anything else passing through do not.
    if (other.tag() != tags::Player3D) return;
    goThroughLoading(*this, level);
}

}  // namespace orbivore
