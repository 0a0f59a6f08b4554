#pragma once
// The 3D world behind the 3D colliders (platform/physics.h).
//
// Triggers (spheres, boxes) and character movers are the colliders that meet: few enough to
// test every pair each physics step, each as a core box widened by a radius
// (engine/physics/volumes3d.h). Solid boxes meet nothing; they only stop character movers,
// which move at once when asked (engine/physics/capsule_sweep.h) against the solid boxes where
// they stand at that moment. Members name their collider by handle: one that went away
// without leaving (a subclass that overrides onDisable and forgets the base) reads as none,
// and the next step drops it before testing any pair. A step allocates nothing once its
// lists have grown to the scene's size.

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/capsule_sweep.h"
#include "engine/physics/contact.h"
#include "engine/physics/volumes3d.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace orbivore {
class Collider3D;
class SolidBox;
class CharacterMover;
}  // namespace orbivore

namespace orbivore::engine {

class World;

class Physics3D {
public:
    // A collider joins when its object becomes active and enabled, and leaves at once when it
    // is hidden, disabled or destroyed.
    void add(Collider3D& collider);
    void remove(Collider3D& collider);
    void add(SolidBox& box);
    void remove(SolidBox& box);

    // Reads every collider's volume from its object and returns the pairs that began to
    // overlap since the last step, ordered by the joining order of the colliders. Colliders
    // of the same object never meet. No game code runs inside. The pairs are good until the
    // next step.
    std::span<const ContactPair> step();
    // Hands each pair to the world's 3D contact delivery, skipping pairs whose colliders left
    // since the step or whose objects are no longer active (an earlier handler hid them).
    void deliver(std::span<const ContactPair> contacts, World& world) const;
    bool triggersPresent(const ContactPair& pair) const;
    std::size_t triggerCount() const { return members_.size(); }
    std::size_t solidCount() const { return solids_.size(); }

    // Moves `mover`'s capsule by `displacement` against the solid boxes as they stand now.
    CapsuleMove moveCapsule(const CharacterMover& mover, Vec3 displacement);

private:
    struct Member {
        ComponentRef<const Collider3D> collider;
        MembershipId membership;
    };
    using MembershipPair = std::pair<MembershipId, MembershipId>;

    bool present(MembershipId membership) const;
    void forget(MembershipId membership);
    void dropGone();

    std::vector<Member> members_;                       // joining order, so memberships ascend
    std::vector<MembershipPair> overlapping_;           // sorted; the earlier membership first
    std::vector<ComponentRef<const SolidBox>> solids_;  // joining order
    // Scratch, kept to save allocations.
    std::vector<Volume3D> volumes_;
    std::vector<MembershipPair> nowOverlapping_;
    std::vector<ContactPair> begun_;
    std::vector<Box3> solidBoxes_;
    MembershipId nextMembership_ = 1;
};

// The world volume of a 3D collider as the 3D world tests it.
Volume3D volumeOf(const Collider3D& collider);
Box3 boxOf(const SolidBox& box);

}  // namespace orbivore::engine
