#pragma once
// 3D shapes as flat faces in their own local units, ready to be placed by a transform: a
// box's six sides in cells (its top cut into bands instead when it is striped), and spheres and capsules as
// rings of quads. The shapes are convex: a face's outside is away from the shape's centre.

#include <array>
#include <vector>

#include "platform/math.h"
#include "platform/render3d.h"

namespace orbivore::desktop {

struct SolidFace {
    std::array<Vec3, 4> points;
    int count = 4;  // 3 or 4
    int band = -1;  // a striped top's band: even in the renderer's colour, odd in the stripe colour
};

// How many steps go around a sphere or capsule, and down each of their rounded ends.
inline constexpr int kAround = 16;
inline constexpr int kDown = 4;
// A box's sides are cut into cells no longer than this, in its local units.
inline constexpr float kCell = 6;

// Appends the faces of `renderer`'s shape to `faces` (kept, so that drawing allocates nothing
// once it has grown).
void appendSolidFaces(const MeshRenderer& renderer, std::vector<SolidFace>& faces);

}  // namespace orbivore::desktop
