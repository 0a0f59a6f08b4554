/*
 * Handle calls that need the full scene object type: each looks the object up afresh, and only the
 * arrow operator asserts that there is one.
 */
#include <cassert>

#include "platform/object_ref.h"
#include "platform/scene_object.h"

namespace orbivore {

SceneObject* ObjectRef::operator->() const {
    SceneObject* object = get();
    assert(object && "dereferenced a handle to a missing or destroyed scene object");
    return object;
}

void ObjectRef::setActive(bool active) const {
    if (SceneObject* object = get()) object->setActive(active);
}

bool ObjectRef::isActive() const {
    SceneObject* object = get();
    return object && object->activeInHierarchy();
}

}  // namespace orbivore
