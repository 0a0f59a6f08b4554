/*
 * Checks shape meshes by the area of their triangles: a concave outline must be covered exactly,
 * and a ring must fill just its band.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "desktop/shape_mesh.h"

namespace orbivore::testing {
namespace {

float coveredArea(const std::vector<Vec2>& points, const std::vector<int>& indices) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = points[static_cast<std::size_t>(indices[i])];
        const Vec2 b = points[static_cast<std::size_t>(indices[i + 1])];
        const Vec2 c = points[static_cast<std::size_t>(indices[i + 2])];
        // Half the cross product of two edges; abs keeps either winding positive. Overlaps count
        // twice, so a mesh that folds over itself or fills the notch exceeds the expected area.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return area;
}

// An L of three unit squares: a fan from any corner but the inner one would cover the notch.
TEST(Triangulation, ConcaveOutlinesKeepTheirNotchInEitherWinding) {
    std::vector<Vec2> outline{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (int winding = 0; winding < 2; ++winding) {
        for (std::size_t start = 0; start < outline.size(); ++start) {
            std::vector<Vec2> rotated(outline);
            std::rotate(rotated.begin(), rotated.begin() + static_cast<std::ptrdiff_t>(start), rotated.end());
            const std::vector<int> indices = desktop::triangulate(rotated);
            // Six corners make 6 - 2 = 4 triangles, 12 indices.
            EXPECT_EQ(indices.size(), 12u);
            EXPECT_NEAR(coveredArea(rotated, indices), 3.0f, 1e-5f) << "starting at corner " << start;
        }
        // The second pass takes the same corners in the opposite winding.
        std::reverse(outline.begin(), outline.end());
    }
}

TEST(Meshes, RingsCoverTheBandBetweenTheirRadii) {
    Shape ring;
    ring.kind = ShapeKind::Ring;
    ring.radius = 1;
    ring.thickness = 0.25f;
    const desktop::Mesh mesh = desktop::meshFor(ring, 256);
    // Thickness goes inward from the radius: 1 - 0.25 leaves a hole of 0.75, so the area is about
    // 1.374.
    EXPECT_NEAR(coveredArea(mesh.points, mesh.indices), kPi * (1 - 0.75f * 0.75f), 1e-3f);
}

}  // namespace
}  // namespace orbivore::testing
