#pragma once
// The 3D trigger world behind SphereTrigger: the few objects that meet in 3D are few enough
// to test every pair each physics step. Members name their trigger by handle: one that went
// away without leaving (a subclass that overrides onDisable and forgets the base) reads as
// none, and the next step drops it before testing any pair.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/physics/contact.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace orbivore {
class SphereTrigger;
}

namespace orbivore::engine {

class World;

class Physics3D {
public:
    // A trigger joins when its object becomes active and enabled, and leaves at once when it
    // is hidden, disabled or destroyed.
    void add(SphereTrigger& trigger);
    void remove(SphereTrigger& trigger);
    // Reads every trigger's sphere from its object and returns the pairs that began to
    // overlap since the last step, ordered by the joining order of the triggers. Triggers of
    // the same object never meet. No game code runs inside.
    std::vector<ContactPair> step();
    // Hands each pair to the world's 3D contact delivery, skipping pairs whose triggers left
    // since the step or whose objects are no longer active (an earlier handler hid them).
    void deliver(const std::vector<ContactPair>& contacts, World& world) const;
    bool triggersPresent(const ContactPair& pair) const;
    std::size_t triggerCount() const { return members_.size(); }

private:
    struct Member {
        ComponentRef<SphereTrigger> trigger;
        MembershipId membership;
    };
    struct Sphere {
        Vec3 center;
        float radius;
    };
    using MembershipPair = std::pair<MembershipId, MembershipId>;

    bool present(MembershipId membership) const;
    void forget(MembershipId membership);
    void dropGone();

    std::vector<Member> members_;              // joining order, so memberships ascend
    std::vector<MembershipPair> overlapping_;  // sorted; the earlier membership first
    std::vector<Sphere> spheres_;              // scratch for step, kept to save allocations
    std::vector<MembershipPair> nowOverlapping_;
    MembershipId nextMembership_ = 1;
};

}  // namespace orbivore::engine
