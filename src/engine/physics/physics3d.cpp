/*
 * Keeps the colliders and solid boxes that have joined, and answers two questions from them: which
 * collider pairs have newly begun to overlap, and how a capsule moves among the solid boxes. A
 * step drops dead handles, measures each member's volume, tests the pairs and compares them with
 * the previous step's. Delivery checks each pair again, because an earlier handler may have
 * changed who is present. Membership numbers link these stages: they ascend in joining order, so
 * the lists can be binary searched, and a collider that rejoins gets a new number.
 */
#include "engine/physics/physics3d.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/world/world.h"
#include "platform/physics.h"

namespace orbivore::engine {

namespace {

// The core is stretched along world y only, so the capsule stays upright however its object is
// turned. With radius 0.5, height 2 and scale 1, `half.y` is 2 * 0.5 - 0.5 = 0.5: a core 1 tall,
// with a cap of 0.5 at each end.
Volume3D capsuleVolume(const CharacterMover& mover) {
    const Transform& transform = mover.transform();
    const Vec3 scale = glm::abs(transform.worldScale());
    const float radius = std::max(mover.radius, 0.0f) * std::max(scale.x, scale.z);
    // A height below two radii would put the core's min above its max. This floor shrinks the core
    // to a point instead, which makes the capsule a sphere.
    const float height = std::max(mover.height * scale.y, 2 * radius);
    const Vec3 center = transform.transformPoint(mover.center);
    const Vec3 half(0, height * 0.5f - radius, 0);
    return {{center - half, center + half}, radius};
}

}  // namespace

Volume3D volumeOf(const Collider3D& collider) {
    const Transform& transform = collider.transform();
    if (const auto* sphere = dynamic_cast<const SphereTrigger*>(&collider)) {
        const Vec3 scale = glm::abs(transform.worldScale());
        const Vec3 center = transform.transformPoint(sphere->offset);
        return {{center, center}, std::max(sphere->radius, 0.0f) * std::max({scale.x, scale.y, scale.z})};
    }
    if (const auto* box = dynamic_cast<const BoxTrigger*>(&collider))
        return {worldBox(transform, box->offset, box->size), 0};
    const auto* mover = dynamic_cast<const CharacterMover*>(&collider);
    assert(mover && "a 3D collider of a kind the 3D world does not know");
    return capsuleVolume(*mover);
}

Box3 boxOf(const SolidBox& box) {
    return worldBox(box.transform(), box.offset, box.size);
}

void Physics3D::add(Collider3D& collider) {
    assert(std::none_of(members_.begin(), members_.end(),
                        [&](const Member& member) { return member.collider.get() == &collider; }) &&
           "a 3D collider joined the 3D world twice");
    members_.push_back({ComponentRef<const Collider3D>(collider.objectRef(), &collider), nextMembership_++});
}

void Physics3D::remove(Collider3D& collider) {
    auto it = std::find_if(members_.begin(), members_.end(),
                           [&](const Member& member) { return member.collider.get() == &collider; });
    if (it == members_.end()) return;
    // Copied out first, because erasing invalidates `it`.
    const MembershipId leaving = it->membership;
    members_.erase(it);
    forget(leaving);
}

void Physics3D::add(SolidBox& box) {
    assert(std::none_of(solids_.begin(), solids_.end(),
                        [&](const auto& solid) { return solid.get() == &box; }) &&
           "a solid box joined the 3D world twice");
    solids_.emplace_back(box.objectRef(), &box);
}

void Physics3D::remove(SolidBox& box) {
    std::erase_if(solids_, [&](const auto& solid) { return solid.get() == &box; });
}

// Forgets the overlaps of a member that left, so that joining again while still overlapping
// reports again.
void Physics3D::forget(MembershipId membership) {
    // The pairs that remain keep their order, which the binary search in step() relies on.
    std::erase_if(overlapping_, [&](const MembershipPair& pair) {
        return pair.first == membership || pair.second == membership;
    });
}

void Physics3D::dropGone() {
    std::erase_if(members_, [&](const Member& member) {
        if (member.collider) return false;
        forget(member.membership);
        return true;
    });
    std::erase_if(solids_, [](const auto& solid) { return !solid; });
}

std::span<const ContactPair> Physics3D::step() {
    // Must come first: the loops below dereference each handle without checking it, and
    // `volumes_[i]` has to match `members_[i]`.
    dropGone();
    volumes_.clear();
    for (const Member& member : members_)
        volumes_.push_back(volumeOf(*member.collider));

    // Walking i < j over members in joining order yields the pairs already sorted.
    nowOverlapping_.clear();
    begun_.clear();
    for (std::size_t i = 0; i < members_.size(); ++i) {
        for (std::size_t j = i + 1; j < members_.size(); ++j) {
            const ObjectRef first = members_[i].collider.object();
            const ObjectRef second = members_[j].collider.object();
            if (first == second) continue;
            if (!overlaps(volumes_[i], volumes_[j])) continue;
            const MembershipPair pair{members_[i].membership, members_[j].membership};
            nowOverlapping_.push_back(pair);
            // A pair found in the previous step's list is a continuing overlap, so it is
            // remembered but not reported.
            if (!std::binary_search(overlapping_.begin(), overlapping_.end(), pair))
                begun_.push_back({first, second, pair.first, pair.second});
        }
    }
    overlapping_.swap(nowOverlapping_);
    return begun_;
}

void Physics3D::deliver(std::span<const ContactPair> contacts, World& world) const {
    for (const ContactPair& pair : contacts) {
        // Fails for a collider that left and rejoined since the step, even though its object is
        // still alive and active.
        if (!triggersPresent(pair)) continue;
        SceneObject* a = pair.a.get();
        SceneObject* b = pair.b.get();
        if (!a || !b || !a->activeInHierarchy() || !b->activeInHierarchy()) continue;
        world.sendContact3D(*a, *b);
    }
}

bool Physics3D::triggersPresent(const ContactPair& pair) const {
    return present(pair.membershipA) && present(pair.membershipB);
}

bool Physics3D::present(MembershipId membership) const {
    // Finds the first member numbered `membership` or higher; a different number there means that
    // the one sought has left.
    auto it = std::lower_bound(members_.begin(), members_.end(), membership,
                               [](const Member& member, MembershipId id) { return member.membership < id; });
    return it != members_.end() && it->membership == membership && it->collider;
}

CapsuleMove Physics3D::moveCapsule(const CharacterMover& mover, Vec3 displacement) {
    solidBoxes_.clear();
    for (const auto& solid : solids_)
        if (solid) solidBoxes_.push_back(boxOf(*solid));
    CapsuleSweep settings;
    settings.skinWidth = std::max(mover.skinWidth, 1e-4f);
    // Turns the slope limit into the y of a unit normal: 0 degrees gives 1, 60 gives 0.5, and a
    // steeper surface has a smaller y.
    settings.groundNormalY = std::cos(std::clamp(mover.slopeLimit, 0.0f, 90.0f) * kPi / 180);
    return sweepCapsule(capsuleVolume(mover), displacement, solidBoxes_, settings);
}

}  // namespace orbivore::engine
