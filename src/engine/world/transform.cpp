/*
 * Works out a transform's world matrix, position, rotation and scale on demand from its local
 * values and its parent's, and keeps the results until something moves. Bits in stale_ mark which
 * kept values must be worked out again: markStale sets them down the subtree, and each computation
 * clears only its own. The world-space setters turn their argument into a local value through the
 * parent, store it and call changed().
 */
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene_object.h"

namespace orbivore {

// Each value below is worked out as it always was, from the parent's value of the same
// kind (the matrix and the position from the parent's matrix), so a kept value equals the
// one worked out afresh bit for bit.

void Transform::markStale() {
    // A child clears a bit only by using a parent value whose own bit is then clear, so a wholly
    // stale parent has no fresh child.
    if (stale_ == kAllStale) return;  // and so is everything below
    stale_ = kAllStale;
    if (watchers_ != 0) owner_->host().transformMoved(*this);
    for (Transform* child : children_)
        child->markStale();
}

Mat4 Transform::localToWorld() const {
    if (stale_ & kMatrix) {
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position (5,0,0), the point (1,0,0) lands at (7,0,0).
        const Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1), localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        stale_ &= ~kMatrix;
    }
    return world_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::freshPosition() const {
    worldPosition_ = parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
    stale_ &= ~kPosition;
    return worldPosition_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? Vec3(glm::inverse(parent_->localToWorld()) * Vec4(world, 1)) : world;
    changed();
}

Quat Transform::freshRotation() const {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    stale_ &= ~kRotation;
    return worldRotation_;
}

void Transform::setRotation(Quat world) {
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
    changed();
}

Vec3 Transform::freshScale() const {
    worldScale_ = parent_ ? parent_->worldScale() * localScale_ : localScale_;
    stale_ &= ~kScale;
    return worldScale_;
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
    // A local turn multiplies on the right, about the object's own axes; a world turn goes on the
    // left of the world rotation.
    if (space == Space::Local) {
        localRotation_ = localRotation_ * turn;
        changed();
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 direction = target - position();
    if (glm::length(direction) == 0) return;
    setRotation(lookRotation(direction, worldUp));
}

void Transform::translate(Vec3 delta, Space space) {
    if (space == Space::Local)
        setPosition(position() + rotation() * delta);
    else
        setPosition(position() + delta);
}

void Transform::setParent(Transform* parent, KeepWorldPosition keep) {
    // Read before the host changes parent_, after which these would be worked out from the new
    // parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 scale = worldScale();
    owner_->host().setParent(*this, parent);
    if (keep == KeepWorldPosition::Yes) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // World scale 6 under parent scale 2 gives local 3; an axis where the parent's scale is
        // zero cannot be divided and takes the world value.
        const Vec3 parentScale = parent_ ? parent_->worldScale() : Vec3(1);
        localScale_ = Vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                           parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                           parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
        changed();
    }
}

Transform* Transform::findChild(std::string_view name) const {
    // Looks at direct children only; among equal names the earliest in child order wins.
    for (Transform* child : children_)
        if (child->owner_->name() == name) return child;
    return nullptr;
}

}  // namespace orbivore
