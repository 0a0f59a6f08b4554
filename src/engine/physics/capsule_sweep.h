#pragma once
// Moving an upright capsule among solid boxes: collide and slide.
//
// The capsule first steps out of any box it overlaps. Then, up to four times, it goes along
// what is left of the displacement until it first touches a box, and what is left is turned
// along the touched face (along the crease when a second face would push it back into the
// first). Where it touches comes from the capsule's core (an upright segment) coming within
// its radius of the box: that distance is convex along a straight move, so its first crossing
// is found by narrowing down the lowest point of the move and then the crossing before it,
// with a fixed number of steps each. Boxes are taken in the order given, so the same scene
// moves the same way. Nothing is allocated.

#include <span>

#include "engine/physics/volumes3d.h"
#include "platform/physics.h"

namespace orbivore::engine {

struct CapsuleSweep {
    float skinWidth = 0.01f;        // nearer than this counts as touching
    float groundNormalY = 0.7071f;  // faces whose normal rises at least this much are ground
};

struct CapsuleMove {
    Vec3 displacement{0, 0, 0};  // how far the capsule went
    MoveContacts contacts;
};

CapsuleMove sweepCapsule(const Volume3D& capsule, Vec3 displacement, std::span<const Box3> solids,
                         const CapsuleSweep& settings);

}  // namespace orbivore::engine
