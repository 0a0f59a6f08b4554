#include "desktop/solid_mesh.h"

#include <algorithm>
#include <cmath>

namespace orbivore::desktop {

namespace {

void quad(std::vector<SolidFace>& faces, Vec3 a, Vec3 b, Vec3 c, Vec3 d, int band = -1) {
    faces.push_back({{a, b, c, d}, 4, band});
}

// The top face from its far edge (+z) to its near one, cut where the scrolled bands change.
void stripedTop(const MeshRenderer& renderer, Vec3 h, std::vector<SolidFace>& faces) {
    const int stripes = std::min(renderer.stripes, 512);
    const float offset = renderer.textureOffset().y;
    float from = 0;  // share of the face, from the far edge
    while (from < 1) {
        const float texture = (from + offset) * static_cast<float>(stripes);
        const float bandStart = std::floor(texture);
        float to = (bandStart + 1) / static_cast<float>(stripes) - offset;
        if (!(to > from)) to = from + 1.0f / static_cast<float>(stripes);  // rounding at an edge
        to = std::min(to, 1.0f);
        const float farZ = h.z - from * 2 * h.z, nearZ = h.z - to * 2 * h.z;
        const int band = static_cast<int>(std::fmod(std::fabs(bandStart), 2.0f));
        quad(faces, {-h.x, h.y, nearZ}, {-h.x, h.y, farZ}, {h.x, h.y, farZ}, {h.x, h.y, nearZ}, band);
        from = to;
    }
}

// A side from `corner` along `across` and `along`, cut into cells no longer than kCell, so that
// a long ground or wall fades into the distance cell by cell.
void side(std::vector<SolidFace>& faces, Vec3 corner, Vec3 across, Vec3 along) {
    const int cellsAcross = std::clamp(static_cast<int>(std::ceil(glm::length(across) / kCell)), 1, 64);
    const int cellsAlong = std::clamp(static_cast<int>(std::ceil(glm::length(along) / kCell)), 1, 64);
    const Vec3 stepAcross = across / static_cast<float>(cellsAcross);
    const Vec3 stepAlong = along / static_cast<float>(cellsAlong);
    for (int i = 0; i < cellsAcross; ++i) {
        for (int j = 0; j < cellsAlong; ++j) {
            const Vec3 a = corner + stepAcross * static_cast<float>(i) + stepAlong * static_cast<float>(j);
            quad(faces, a, a + stepAlong, a + stepAlong + stepAcross, a + stepAcross);
        }
    }
}

void box(const MeshRenderer& renderer, std::vector<SolidFace>& faces) {
    const Vec3 h = glm::abs(renderer.size) * 0.5f;
    const Vec3 x(2 * h.x, 0, 0), y(0, 2 * h.y, 0), z(0, 0, 2 * h.z);
    side(faces, {-h.x, -h.y, -h.z}, x, y);  // near (-z)
    side(faces, {-h.x, -h.y, h.z}, x, y);   // far (+z)
    side(faces, {-h.x, -h.y, -h.z}, z, y);  // left
    side(faces, {h.x, -h.y, -h.z}, z, y);   // right
    side(faces, {-h.x, -h.y, -h.z}, x, z);  // bottom
    if (renderer.stripes > 0)
        stripedTop(renderer, h, faces);
    else
        side(faces, {-h.x, h.y, -h.z}, x, z);
}

// A ring point: `around` steps round the y axis, at height y and distance r from it.
Vec3 ring(int around, float y, float r) {
    const float angle = 2 * kPi * static_cast<float>(around) / kAround;
    return {r * std::sin(angle), y, r * std::cos(angle)};
}

// Rings of quads round the y axis: a sphere of `radius` whose halves are pulled apart by
// `stretch` (a capsule's straight middle).
void roundShape(float radius, float stretch, std::vector<SolidFace>& faces) {
    const int rows = 2 * kDown;
    // A point of the row's edge, on the upper or lower half (the equator belongs to both).
    auto rowPoint = [&](int row, int around, float half) {
        const float polar = kPi * static_cast<float>(row) / rows;  // 0 at the top
        return ring(around, radius * std::cos(polar) + half * stretch, radius * std::sin(polar));
    };
    for (int row = 0; row < rows; ++row) {
        const float half = row < kDown ? 1.0f : -1.0f;
        for (int a = 0; a < kAround; ++a) {
            const Vec3 topLeft = rowPoint(row, a, half), topRight = rowPoint(row, a + 1, half);
            const Vec3 bottomLeft = rowPoint(row + 1, a, half), bottomRight = rowPoint(row + 1, a + 1, half);
            if (row == 0)
                faces.push_back({{topLeft, bottomLeft, bottomRight, {}}, 3, -1});
            else if (row == rows - 1)
                faces.push_back({{topLeft, bottomLeft, topRight, {}}, 3, -1});
            else
                quad(faces, topLeft, bottomLeft, bottomRight, topRight);
        }
        if (row == kDown - 1 && stretch > 0) {  // the straight middle, between the halves
            for (int a = 0; a < kAround; ++a)
                quad(faces, ring(a, stretch, radius), ring(a, -stretch, radius),
                     ring(a + 1, -stretch, radius), ring(a + 1, stretch, radius));
        }
    }
}

}  // namespace

void appendSolidFaces(const MeshRenderer& renderer, std::vector<SolidFace>& faces) {
    const float radius = std::max(renderer.radius, 0.0f);
    switch (renderer.mesh) {
        case MeshKind::Box:
            box(renderer, faces);
            break;
        case MeshKind::Sphere:
            roundShape(radius, 0, faces);
            break;
        case MeshKind::Capsule:
            roundShape(radius, std::max(renderer.height * 0.5f - radius, 0.0f), faces);
            break;
    }
}

}  // namespace orbivore::desktop
