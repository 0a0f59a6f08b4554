#include "engine/physics/physics3d.h"

#include <algorithm>
#include <cassert>

#include "engine/world/world.h"
#include "platform/physics.h"

namespace orbivore::engine {

void Physics3D::add(SphereTrigger& trigger) {
    assert(std::none_of(members_.begin(), members_.end(),
                        [&](const Member& member) { return member.trigger.get() == &trigger; }) &&
           "a sphere trigger joined the 3D world twice");
    members_.push_back({ComponentRef<SphereTrigger>(trigger.objectRef(), &trigger), nextMembership_++});
}

void Physics3D::remove(SphereTrigger& trigger) {
    auto it = std::find_if(members_.begin(), members_.end(),
                           [&](const Member& member) { return member.trigger.get() == &trigger; });
    if (it == members_.end()) return;
    const MembershipId leaving = it->membership;
    members_.erase(it);
    forget(leaving);
}

// Forgets the overlaps of a member that left, so that joining again while still overlapping
// reports again.
void Physics3D::forget(MembershipId membership) {
    std::erase_if(overlapping_, [&](const MembershipPair& pair) {
        return pair.first == membership || pair.second == membership;
    });
}

void Physics3D::dropGone() {
    std::erase_if(members_, [&](const Member& member) {
        if (member.trigger) return false;
        forget(member.membership);
        return true;
    });
}

std::vector<ContactPair> Physics3D::step() {
    dropGone();
    spheres_.clear();
    for (const Member& member : members_) {
        const SphereTrigger& trigger = *member.trigger;
        const Transform& transform = trigger.transform();
        const Vec3 scale = glm::abs(transform.worldScale());
        spheres_.push_back({transform.transformPoint(trigger.offset),
                            std::max(trigger.radius, 0.0f) * std::max({scale.x, scale.y, scale.z})});
    }

    // Walking i < j over members in joining order yields the pairs already sorted.
    nowOverlapping_.clear();
    std::vector<ContactPair> begun;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        for (std::size_t j = i + 1; j < members_.size(); ++j) {
            const ObjectRef first = members_[i].trigger.object();
            const ObjectRef second = members_[j].trigger.object();
            if (first == second) continue;
            const Vec3 apart = spheres_[i].center - spheres_[j].center;
            const float reach = spheres_[i].radius + spheres_[j].radius;
            // Written so that a position that is not a number never overlaps.
            if (!(glm::dot(apart, apart) <= reach * reach)) continue;
            const MembershipPair pair{members_[i].membership, members_[j].membership};
            nowOverlapping_.push_back(pair);
            if (!std::binary_search(overlapping_.begin(), overlapping_.end(), pair))
                begun.push_back({first, second, pair.first, pair.second});
        }
    }
    overlapping_.swap(nowOverlapping_);
    return begun;
}

void Physics3D::deliver(const std::vector<ContactPair>& contacts, World& world) const {
    for (const ContactPair& pair : contacts) {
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
    auto it = std::lower_bound(members_.begin(), members_.end(), membership,
                               [](const Member& member, MembershipId id) { return member.membership < id; });
    return it != members_.end() && it->membership == membership && it->trigger;
}

}  // namespace orbivore::engine
