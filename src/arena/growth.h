#pragma once
// "Grow by g": the orb's growth from pickups, shared by the movers and the eaters.

#include "platform/scene_object.h"

namespace orbivore {

// Adds `g` to each of the three axes of the local scale; a negative `g` shrinks. The eater
// on the same orb keeps the scale within its limits at its next frame step.
inline void growBy(Transform& transform, float g) {
    transform.setLocalScale(transform.localScale() + Vec3(g, g, g));
}

}  // namespace orbivore
