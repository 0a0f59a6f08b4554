/*
 * Steps the object along its local z axis; at -0.5 a frame, 60 frames cover 30 units.
 */
#include "input/powerup_script.h"

#include "platform/schema.h"

namespace orbivore {

void PowerupScript::describe(Schema<PowerupScript>& schema) {
    schema.field("objectSpeed", &PowerupScript::objectSpeed);
}

void PowerupScript::onFrame() {
    transform().translate({0, 0, objectSpeed}, Space::Local);
}

}  // namespace orbivore
