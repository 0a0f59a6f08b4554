/*
 * Adds zpeed degrees of yaw in every physics step, without scaling by the step's length.
 */
#include "input/first_scene_move.h"

#include "platform/schema.h"

namespace orbivore {

void FirstSceneMove::describe(Schema<FirstSceneMove>& schema) {
    schema.field("zpeed", &FirstSceneMove::zpeed);
}

void FirstSceneMove::onPhysicsStep() {
    transform().rotate({0, 1, 0}, zpeed, Space::Local);
}

}  // namespace orbivore
