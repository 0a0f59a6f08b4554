/*
 * Computes world-aligned boxes from transformed local ones, and decides whether two widened boxes
 * touch by comparing the gap between their cores with the sum of their radii.
 */
#include "engine/physics/volumes3d.h"

#include "platform/scene_object.h"

namespace orbivore::engine {

Box3 worldBox(const Transform& transform, Vec3 offset, Vec3 size) {
    const Vec3 half = glm::abs(size) * 0.5f;
    Box3 box;
    bool first = true;
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of `corner` choose the signs: 5 (binary 101) is +x, -y, +z. Taking
        // all eight corners keeps a rotated box fully enclosed.
        const Vec3 local = offset + Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                         corner & 4 ? half.z : -half.z);
        const Vec3 world = transform.transformPoint(local);
        box.min = first ? world : glm::min(box.min, world);
        box.max = first ? world : glm::max(box.max, world);
        first = false;
    }
    return box;
}

Vec3 separation(const Box3& from, const Box3& to) {
    Vec3 gap(0);
    for (int axis = 0; axis < 3; ++axis) {
        if (from.min[axis] > to.max[axis])
            gap[axis] = from.min[axis] - to.max[axis];
        else if (to.min[axis] > from.max[axis])
            gap[axis] = from.max[axis] - to.min[axis];
    }
    return gap;
}

bool overlaps(const Volume3D& a, const Volume3D& b) {
    const Vec3 gap = separation(a.core, b.core);
    const float reach = a.radius + b.radius;
    // NaN differs from itself, so these comparisons catch it. Without them separation() would find
    // no gap on a NaN axis and report an overlap.
    const bool coresValid =
        glm::all(glm::equal(a.core.min, a.core.min)) && glm::all(glm::equal(b.core.min, b.core.min)) &&
        glm::all(glm::equal(a.core.max, a.core.max)) && glm::all(glm::equal(b.core.max, b.core.max));
    return coresValid && glm::dot(gap, gap) <= reach * reach;
}

}  // namespace orbivore::engine
