/*
 * Turns a flat shape into a list of points and triangle indices into it. Circles, rings and boxes
 * are laid out directly round the origin, while a polygon keeps its points and has its indices
 * worked out by cutting ears. The ear cutting rests on the sign of one cross product, so the
 * outline is first put in the winding that makes convex corners positive.
 */
#include "desktop/shape_mesh.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orbivore::desktop {

namespace {

// Twice the signed area of the triangle a, b, c: positive when the turn at b is counterclockwise
// with y up, zero when the three lie on a line.
float cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float signedArea(const std::vector<Vec2>& outline) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Holds only for a triangle of positive winding. Points on an edge count as inside, so a corner
// touching a candidate ear blocks it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

std::vector<int> triangulate(const std::vector<Vec2>& outline) {
    std::vector<int> result;
    if (outline.size() < 3) return result;
    std::vector<int> remaining(outline.size());
    std::iota(remaining.begin(), remaining.end(), 0);
    // Only the indices are reversed, so the result still refers to the caller's order.
    if (signedArea(outline) < 0) std::reverse(remaining.begin(), remaining.end());

    // Each pass cuts one ear: a convex corner with no other corner inside it. A damaged
    // outline (crossing itself) may have none; the rest then goes as a fan.
    std::size_t guard = remaining.size() * remaining.size();
    // Grows without wrapping and is taken modulo the current count at each use. After a cut it
    // stays put, as the erased slot now holds the next corner.
    std::size_t corner = 0;
    while (remaining.size() > 3 && guard-- > 0) {
        const std::size_t count = remaining.size();
        const int previous = remaining[(corner + count - 1) % count];
        const int current = remaining[corner % count];
        const int following = remaining[(corner + 1) % count];
        const Vec2 a = outline[static_cast<std::size_t>(previous)];
        const Vec2 b = outline[static_cast<std::size_t>(current)];
        const Vec2 c = outline[static_cast<std::size_t>(following)];
        bool ear = cross(a, b, c) > 0;
        for (std::size_t j = 0; ear && j < count; ++j) {
            const int other = remaining[j];
            if (other == previous || other == current || other == following) continue;
            ear = !insideTriangle(outline[static_cast<std::size_t>(other)], a, b, c);
        }
        if (ear) {
            result.insert(result.end(), {previous, current, following});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(corner % count));
        } else {
            ++corner;
        }
    }
    // Also the normal ending: the last three corners make one triangle. A square 0, 1, 2, 3 wound
    // counterclockwise loses ear 3, 0, 1 first and leaves 1, 2, 3 for here.
    for (std::size_t i = 1; i + 1 < remaining.size(); ++i)
        result.insert(result.end(), {remaining[0], remaining[i], remaining[i + 1]});
    return result;
}

Mesh meshFor(const Shape& shape, int segments) {
    segments = std::max(segments, 3);
    Mesh mesh;
    auto around = [&](float radius, int step) {
        const float angle = 2 * kPi * static_cast<float>(step) / static_cast<float>(segments);
        return Vec2(std::cos(angle), std::sin(angle)) * radius;
    };
    switch (shape.kind) {
        case ShapeKind::Circle:
            mesh.points.push_back({0, 0});
            for (int i = 0; i < segments; ++i)
                mesh.points.push_back(around(shape.radius, i));
            // Point 0 is the centre, so the rim starts at 1. The modulo closes it: with 16
            // segments the last triangle is 0, 16, 1.
            for (int i = 0; i < segments; ++i)
                mesh.indices.insert(mesh.indices.end(), {0, 1 + i, 1 + (i + 1) % segments});
            break;
        case ShapeKind::Ring: {
            // The ring's outer edge is its radius, as its bounds say.
            const float inner = std::max(shape.radius - shape.thickness, 0.0f);
            for (int i = 0; i < segments; ++i) {
                mesh.points.push_back(around(shape.radius, i));
                mesh.points.push_back(around(inner, i));
            }
            // Outer points have even indices and inner ones odd. With 3 segments the last step
            // joins 4 and 5 back to 0 and 1.
            for (int i = 0; i < segments; ++i) {
                const int outerNow = 2 * i, innerNow = 2 * i + 1;
                const int outerNext = 2 * ((i + 1) % segments), innerNext = outerNext + 1;
                mesh.indices.insert(mesh.indices.end(),
                                    {outerNow, outerNext, innerNow, innerNow, outerNext, innerNext});
            }
            break;
        }
        case ShapeKind::Box: {
            const Vec2 half = shape.size * 0.5f;
            mesh.points = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
            mesh.indices = {0, 1, 2, 0, 2, 3};
            break;
        }
        case ShapeKind::Polygon:
            mesh.points = shape.points;
            mesh.indices = triangulate(shape.points);
            break;
    }
    return mesh;
}

}  // namespace orbivore::desktop
