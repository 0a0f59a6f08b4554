#pragma once
// The geometry of the 3D world: every collider is a core box (a point for a sphere, an
// upright segment for a capsule, itself for a box) widened by a radius (zero for a box). Two
// volumes overlap when their cores lie no farther apart than their radii together, which is
// exact for every pair of these shapes; and a moving capsule meets a box where its core comes
// within its radius of the box.

#include "platform/math.h"

namespace orbivore {
class Transform;
}

namespace orbivore::engine {

struct Box3 {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
};

struct Volume3D {
    Box3 core;
    float radius = 0;
};

// The world box around a box of `size` centred at `offset` in the object's local units.
Box3 worldBox(const Transform& transform, Vec3 offset, Vec3 size);

// The gap between two boxes along each axis, signed so that it points from `to` toward
// `from`; zero on an axis where they overlap.
Vec3 separation(const Box3& from, const Box3& to);
inline float distance(const Box3& a, const Box3& b) {
    return glm::length(separation(a, b));
}

// Written so that a volume placed at a position that is not a number never overlaps.
bool overlaps(const Volume3D& a, const Volume3D& b);

inline Box3 moved(const Box3& box, Vec3 by) {
    return {box.min + by, box.max + by};
}

}  // namespace orbivore::engine
