/*
 * Searches for the tagged objects once and hands each to the scene with the delay, so no countdown
 * is kept here.
 */
#include "battle/spawnlifetime2.h"

#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void spawnlifetime2::describe(Schema<spawnlifetime2>& schema) {
    schema.field("TimeToLive", &spawnlifetime2::TimeToLive).field("Tag", &spawnlifetime2::Tag);
}

void spawnlifetime2::onStart() {
    for (ObjectRef tagged : scene().findAll(Tag))
        scene().destroy(tagged, TimeToLive);
}

}  // namespace orbivore
