/*
 * Scene objects keep their own data but hand changes of activity and tag to their host instead of
 * writing the fields here.
 */
#include "platform/scene_object.h"
#include "platform/component.h"

namespace orbivore {

SceneObject::SceneObject(ObjectHost& host, ObjectRef self, std::string name, std::string tag)
    : host_(&host), self_(self), name_(std::move(name)), tag_(std::move(tag)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
    host_->setActive(*this, active);
}

void SceneObject::setTag(std::string tag) {
    host_->retag(*this, std::move(tag));
}

}  // namespace orbivore
