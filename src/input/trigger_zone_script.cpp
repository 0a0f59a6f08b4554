/*
 * Destroys each object its trigger reports, with no filter by tag or type.
 */
#include "input/trigger_zone_script.h"

#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void TriggerZoneScript::describe(Schema<TriggerZoneScript>&) {}

void TriggerZoneScript::onTriggerContact3D(SceneObject& other) {
    scene().destroy(other.ref());
}

}  // namespace orbivore
