// Scene objects, transforms, handles and the component base: the thin platform-side layer
// over the world.

#include <cassert>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/engine_services.h"
#include "engine/scheduler.h"
#include "engine/world.h"
#include "platform/component.h"
#include "platform/scene_object.h"

namespace orbivore {

// --- handles -------------------------------------------------------------------------

SceneObject* ObjectRef::operator->() const {
    // Only the assert guards a missing object; with asserts compiled out, the caller receives
    // null.
    SceneObject* object = get();
    assert(object && "dereferenced a handle to a missing or destroyed scene object");
    return object;
}

void ObjectRef::setActive(bool active) const {
    // On a missing object this does nothing, unlike `operator->`, which asserts.
    if (SceneObject* object = get()) object->setActive(active);
}

bool ObjectRef::isActive() const {
    // False for a missing object, and also for one hidden through an ancestor.
    SceneObject* object = get();
    return object && object->activeInHierarchy();
}

// --- scene objects -------------------------------------------------------------------

SceneObject::SceneObject(engine::World& world, ObjectRef self, std::string name, std::string tag)
    : world_(&world), self_(self), name_(std::move(name)), tag_(std::move(tag)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
    world_->setActive(*this, active);
}

void SceneObject::setTag(std::string tag) {
    world_->retag(*this, std::move(tag));
}

// --- transforms ----------------------------------------------------------------------

Mat4 Transform::localToWorld() const {
    // Applied to a point from right to left: scale, then rotation, then translation. With position
    // (1, 0, 0) and scale 2, the local point (1, 0, 0) lands on (3, 0, 0). Nothing is cached, so
    // each call walks up the whole parent chain.
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::position() const {
    // The local position is expressed in the parent's space, so the parent's matrix maps it and
    // this object's own rotation and scale play no part.
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    // The inverse of position(): the world point is taken back into the parent's space.
    localPosition_ = parent_ ? Vec3(glm::inverse(parent_->localToWorld()) * Vec4(world, 1)) : world;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    // Solves parent * local = world for local. The order matters, because quaternion products do
    // not commute.
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

Vec3 Transform::worldScale() const {
    // Multiplies axis by axis and ignores rotations between levels: a parent of (2, 1, 1) over a
    // child of (3, 1, 1) gives (6, 1, 1).
    return parent_ ? parent_->worldScale() * localScale_ : localScale_;
}

Vec3 Transform::forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::up() const {
    return rotation() * Vec3(0, 1, 0);
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    const Quat turn = angleAxis(degrees, axis);
    // Multiplying on the right turns about the object's own axes; multiplying the world rotation
    // on the left turns about the world's axes, and setRotation() then converts the result back to
    // local.
    if (space == Space::Local)
        localRotation_ = localRotation_ * turn;
    else
        setRotation(turn * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 direction = target - position();
    // A target at the object's own position gives no direction to face, so the rotation stays as
    // it was.
    if (glm::length(direction) == 0) return;
    setRotation(lookRotation(direction, worldUp));
}

void Transform::translate(Vec3 delta, Space space) {
    // The delta is rotated but not scaled, so (0, 0, 2) moves two world units along forward()
    // whatever the object's scale.
    if (space == Space::Local)
        setPosition(position() + rotation() * delta);
    else
        setPosition(position() + delta);
}

void Transform::setParent(Transform* parent, KeepWorldPosition keep) {
    // The world pose has to be read before the parent changes, since these getters go through
    // `parent_`.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 scale = worldScale();
    owner_->world_->setParent(*this, parent);
    if (keep == KeepWorldPosition::Yes) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes a
        // local 3. On an axis where the parent's scale is zero, the world value is kept to avoid
        // dividing by zero.
        const Vec3 parentScale = parent_ ? parent_->worldScale() : Vec3(1);
        localScale_ = Vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                           parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                           parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
    }
}

Transform* Transform::findChild(std::string_view name) const {
    // Looks at direct children only, and the first match in list order wins.
    for (Transform* child : children_)
        if (child->owner_->name() == name) return child;
    return nullptr;
}

// --- components ----------------------------------------------------------------------

namespace {
engine::EngineServices& engineOf(Services* services) {
    assert(services && "the component is not attached to a scene object yet");
    return engine::engineServices(*services);
}
}  // namespace

void Component::setEnabled(bool enabled) {
    // Before attachment there is no world to tell, so only the flag is recorded.
    if (!object_) {
        enabled_ = enabled;
        return;
    }
    engineOf(services_).world.setEnabled(*this, enabled);
}

SequenceId Component::startSequence(Sequence sequence) {
    assert(object_ && "startSequence on a component that is not attached to a scene object");
    if (!object_->activeInHierarchy()) {
        // A hidden object's sequences are stopped, so one started there never runs.
        log().warning("A timed sequence was started on a hidden scene object; it does not run.");
        // The caller gets a default id, and the coroutine is destroyed with the parameter without
        // being handed to the scheduler.
        return {};
    }
    return engineOf(services_).scheduler.start(*this, std::move(sequence));
}

void Component::stopSequence(SequenceId id) {
    engineOf(services_).scheduler.stop(id);
}

void Component::stopAllSequences() {
    engineOf(services_).scheduler.stopOwnedBy(*this);
}

void Component::repeatCall(std::string_view name, double firstDelay, double interval,
                           std::function<void()> call) {
    engineOf(services_).scheduler.addCall(*this, name, firstDelay, interval, true, std::move(call));
}

void Component::delayCall(std::string_view name, double delay, std::function<void()> call) {
    // Shares addCall() with repeatCall(); the `false` makes it a single call, so the interval of 0
    // is only a filler.
    engineOf(services_).scheduler.addCall(*this, name, delay, 0, false, std::move(call));
}

void Component::cancelCall(std::string_view name) {
    engineOf(services_).scheduler.cancelCalls(*this, name);
}

bool Component::callPending(std::string_view name) const {
    return engineOf(services_).scheduler.callPending(*this, name);
}

}  // namespace orbivore
