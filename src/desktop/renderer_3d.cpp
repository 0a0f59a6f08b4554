/*
 * Projects the meshes of the draw view into flat-coloured polygons on the screen by hand and
 * paints them from an ordered list. Each frame draw first sets what the later steps share: screen
 * size, focal length, fog range and suns. Then drawMesh takes one mesh at a time through world
 * space, camera axes, clipping and projection, and appends what is left to faces_. Only when every
 * mesh is in are the faces sorted, through indices, and filled, since any mesh may have to go
 * under another.
 */
#include "desktop/renderer_3d.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/rendering/animation_pose.h"

namespace orbivore::desktop {

namespace {

// Without lights, one sun from above, a little from the left and behind the camera.
const Vec3 kDefaultTowardSun = glm::normalize(Vec3(-0.35f, 1, -0.45f));

Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Keeps the part of a polygon (camera axes) in front of the near plane.
int clipNear(const std::array<Vec3, 8>& in, int count, float near, std::array<Vec3, 8>& out) {
    // Walks the edges, keeping corners in front and adding a point where an edge crosses the
    // plane. Cutting a convex polygon adds at most one corner, so a quad gives up to five; the
    // checks against 8 guard the array.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const Vec3& a = in[static_cast<std::size_t>(i)];
        const Vec3& b = in[static_cast<std::size_t>((i + 1) % count)];
        const bool aIn = a.z >= near, bIn = b.z >= near;
        if (aIn && kept < 8) out[static_cast<std::size_t>(kept++)] = a;
        // The ends lie on different sides here, so the divisor is never zero. With near 1, a.z -1
        // and b.z 3 the share is 2 / 4, the edge's midpoint.
        if (aIn != bIn && kept < 8)
            out[static_cast<std::size_t>(kept++)] = a + (b - a) * ((near - a.z) / (b.z - a.z));
    }
    return kept;
}

}  // namespace

Renderer3D::Renderer3D(SDL_Renderer& renderer, bool snapToPixels) : painter_(renderer, snapToPixels) {}

Color Renderer3D::lit(const Color& base, Vec3 normal) const {
    Color light{kAmbient, kAmbient, kAmbient, 1};
    for (const Sun& sun : suns_) {
        const float facing = std::max(glm::dot(normal, sun.towardLight), 0.0f) * (1 - kAmbient);
        light = light + sun.color * facing;
    }
    return {base.r * light.r, base.g * light.g, base.b * light.b, base.a};
}

void Renderer3D::draw(engine::Engine& engine) {
    SDL_Renderer& renderer = painter_.renderer();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(&renderer, &width, &height);
    const Vec2 size(static_cast<float>(width), static_cast<float>(height));
    if (size != engine.rendering().screenSize()) engine.rendering().setScreenSize(size);
    const engine::DrawView& view = engine.drawView();
    const Camera3D* camera = view.camera3D();
    if (!camera) return;

    const SDL_Color clear = toSdlColor(camera->background);
    SDL_SetRenderDrawColor(&renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(&renderer);

    screen_ = size;
    // Pixels per unit of x / z. Dividing by 360 halves the angle and turns degrees into radians:
    // 60 degrees on a screen 720 high gives 360 / tan(30°), about 624. The clamp keeps the tangent
    // positive and finite.
    focal_ = size.y * 0.5f / std::tan(std::clamp(camera->fieldOfView, 1.0f, 179.0f) * kPi / 360);
    fog_ = camera->background;
    fogFar_ = std::max(camera->farClip, camera->nearClip + 1e-3f);
    fogNear_ = fogFar_ * kFogStart;
    suns_.clear();
    for (const ComponentRef<const Light>& light : view.lights()) {
        const Color strength = light->color * light->intensity;
        suns_.push_back({-light->transform().forward(), {strength.r, strength.g, strength.b, 1}});
    }
    if (suns_.empty()) suns_.push_back({kDefaultTowardSun, {1, 1, 1, 1}});

    faces_.clear();
    for (const ComponentRef<const MeshRenderer>& mesh : view.meshes())
        drawMesh(*mesh, *camera, view.time());

    drawOrder_.resize(faces_.size());
    for (std::size_t i = 0; i < faces_.size(); ++i)
        drawOrder_[i] = static_cast<int>(i);
    // Negating the distance puts the farther face first: -9 sorts before -5. Faces of one mesh
    // share its distance, so their sequence settles the order.
    std::sort(drawOrder_.begin(), drawOrder_.end(), [&](int a, int b) {
        const Face& x = faces_[static_cast<std::size_t>(a)];
        const Face& y = faces_[static_cast<std::size_t>(b)];
        return std::make_tuple(x.order, -x.distance, x.sequence) <
               std::make_tuple(y.order, -y.distance, y.sequence);
    });
    // A fan around corner 0: n corners need n - 2 triangles, so a face of five uses the first nine
    // indices and one of eight uses all 18.
    static constexpr std::array<int, 18> kFan{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7};
    for (int index : drawOrder_) {
        const Face& face = faces_[static_cast<std::size_t>(index)];
        const auto triangles = static_cast<std::size_t>(face.count - 2);
        painter_.fill(std::span(face.points.data(), static_cast<std::size_t>(face.count)),
                      std::span(kFan.data(), triangles * 3), face.color);
    }
    painter_.flush();
}

void Renderer3D::drawMesh(const MeshRenderer& renderer, const Camera3D& camera, double time) {
    const Mat4 toWorld = engine::meshDrawTransform(renderer, time);
    const Vec3 center(toWorld * Vec4(0, 0, 0, 1));
    const Vec3 eye = camera.transform().position();
    const float distance = glm::length(center - eye);
    // Skips a mesh whose centre is past the fog by more than a rough allowance for its extent.
    // Written negated so that a NaN distance is dropped too, as it would break the sort's
    // ordering.
    if (!(distance <= fogFar_ + glm::length(Vec3(toWorld * Vec4(renderer.size, 0))) + 2 * renderer.height))
        return;
    // Kept above zero because the projection divides by z.
    const float near = std::max(camera.nearClip, 1e-3f);

    solid_.clear();
    appendSolidFaces(renderer, solid_);
    Color base = renderer.color;
    const MaterialRef& material = renderer.sharedMaterial();
    if (material && material->has("_Color"))
        base = multiply(base, material->getColor("_Color", {1, 1, 1, 1}));
    Color stripe = renderer.stripeColor;
    if (material && material->has("_Color"))
        stripe = multiply(stripe, material->getColor("_Color", {1, 1, 1, 1}));

    for (const SolidFace& solid : solid_) {
        std::array<Vec3, 8> world{};
        Vec3 middle(0);
        for (int i = 0; i < solid.count; ++i) {
            world[static_cast<std::size_t>(i)] =
                Vec3(toWorld * Vec4(solid.points[static_cast<std::size_t>(i)], 1));
            middle += world[static_cast<std::size_t>(i)];
        }
        middle /= static_cast<float>(solid.count);
        Vec3 normal = glm::cross(world[1] - world[0], world[2] - world[0]);
        // A quad with two coinciding corners can have no area in its first triangle; the second
        // one then gives the normal.
        if (glm::dot(normal, normal) < 1e-12f && solid.count == 4)
            normal = glm::cross(world[2] - world[0], world[3] - world[0]);
        const float length = glm::length(normal);
        // Also catches NaN, before the division below spreads it.
        if (!(length > 0)) continue;
        normal /= length;
        if (glm::dot(normal, middle - center) < 0)
            normal = -normal;                                 // convex: outward is away from the centre
        if (!(glm::dot(normal, eye - middle) > 0)) continue;  // turned away from the camera

        std::array<Vec3, 8> inView{};
        for (int i = 0; i < solid.count; ++i)
            inView[static_cast<std::size_t>(i)] = camera.toView(world[static_cast<std::size_t>(i)]);
        std::array<Vec3, 8> clipped{};
        const int count = clipNear(inView, solid.count, near, clipped);
        if (count < 3) continue;

        const float away = glm::length(middle - eye);
        if (!(away <= fogFar_)) continue;  // lost in the fog
        // Measured to the face's own middle, unlike the sorting distance, so a large mesh fades
        // gradually. With a far clip of 100 the fog starts at 45, and a face 72.5 away is half
        // faded.
        const float fade = clamp01((away - fogNear_) / std::max(fogFar_ - fogNear_, 1e-3f));
        const Color color = lerp(lit(solid.band == 1 ? stripe : base, normal), fog_, fade);
        if (color.a <= 0) continue;
        Face face;
        face.count = count;
        for (int i = 0; i < count; ++i) {
            const Vec3& p = clipped[static_cast<std::size_t>(i)];
            // Screen y grows downwards, hence the minus. At a focal length of 624, a point 1 to
            // the right and 10 ahead lands about 62 pixels right of the centre.
            face.points[static_cast<std::size_t>(i)] = {screen_.x * 0.5f + p.x / p.z * focal_,
                                                        screen_.y * 0.5f - p.y / p.z * focal_};
        }
        face.color = toSdlColor({color.r, color.g, color.b, renderer.color.a});
        face.order = renderer.order;
        face.distance = distance;
        face.sequence = static_cast<int>(faces_.size());
        faces_.push_back(face);
    }
}

}  // namespace orbivore::desktop
