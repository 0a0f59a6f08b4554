/*
 * Steps the object along its local y axis; at -0.5 a frame, 60 frames cover 30 units.
 */
#include "input/obstacle_script.h"

#include "platform/schema.h"

namespace orbivore {

void ObstacleScript::describe(Schema<ObstacleScript>& schema) {
    schema.field("objectSpeed", &ObstacleScript::objectSpeed);
}

void ObstacleScript::onFrame() {
    transform().translate({0, objectSpeed, 0}, Space::Local);
}

}  // namespace orbivore
