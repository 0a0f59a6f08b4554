#pragma once
// Shapes as triangles in their own local units, ready to be placed by a transform.

#include <vector>

#include "platform/math.h"
#include "platform/render.h"

namespace orbivore::desktop {

struct Mesh {
    std::vector<Vec2> points;
    std::vector<int> indices;  // three per triangle
};

// The triangles of `shape`; round shapes use `segments` steps around (at least 3).
Mesh meshFor(const Shape& shape, int segments);

// Triangles of a simple polygon (no self-crossings), either winding, by clipping ears; a
// concave outline keeps its notches. Indices refer to `outline`.
std::vector<int> triangulate(const std::vector<Vec2>& outline);

}  // namespace orbivore::desktop
