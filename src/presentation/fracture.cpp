#include "presentation/fracture.h"

#include "arena/catalogue.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void Fracture::describe(Schema<Fracture>& schema) {
    schema.field("fractured", &Fracture::fractured);
}

void Fracture::onTriggerContact2D(SceneObject& other) {
    if (!other.hasTag(tags::Player)) return;
    // The object stays until the end of the frame. A second contact in that time (a
    // player with two colliders, or a later physics step of the same frame) must not
    // leave a second broken copy behind.
    if (object().pendingDestroy()) return;
    scene().spawn(fractured, transform().position(), transform().rotation());
    scene().destroy(objectRef());
}

}  // namespace orbivore
