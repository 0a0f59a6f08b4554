/*
 * Works out what a front end needs to draw 2D components: material values by hashed property name,
 * a renderer's world box and drawing transform, and the way between pixels and world units for the
 * flat camera. Renderers, lights and cameras put themselves on the RenderingSystem's lists when
 * enabled and take themselves off when disabled, so those lists hold raw addresses of enabled
 * components. Renderer::bounds() builds on drawTransform(), so the box fits the shape as drawn.
 */
#include <algorithm>
#include <cstdint>

#include "engine/rendering/rendering_system.h"
#include "platform/render.h"

namespace orbivore {

int shaderPropertyId(std::string_view name) {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // Through unsigned char, because plain char may be signed: byte 0xC3 would widen to
        // 0xFFFFFFC3 and flip the upper 24 bits too, giving other ids on other platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // The top bit is dropped so that an id fits an int and is not negative.
    return static_cast<int>(hash & 0x7fffffff);
}

template <class T>
T Material::get(std::string_view name, T fallback) const {
    // A missing name and a value stored with another type both end in the fallback: getFloat on a
    // property set as a colour does not convert it.
    auto it = values_.find(shaderPropertyId(name));
    const T* value = it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    return value ? *value : fallback;
}

float Material::getFloat(std::string_view name, float fallback) const {
    return get(name, fallback);
}
Color Material::getColor(std::string_view name, Color fallback) const {
    return get(name, fallback);
}
Vec4 Material::getVector(std::string_view name, Vec4 fallback) const {
    return get(name, fallback);
}

// Copies the material on the first call, so that changes made through the result do not reach
// other renderers sharing it; later calls give the same copy. With no material it starts from the
// shader that RenderingSystem's constructor registers.
Material& Renderer::ownMaterial() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_)
                              : std::make_shared<Material>(rendering().findShader("Sprite/Flat"));
        ownsMaterial_ = true;
    }
    return *material_;
}

Bounds Renderer::bounds() const {
    // The shape's local outline, through the object's full transform.
    std::vector<Vec2> outline;
    switch (shape.kind) {
        case ShapeKind::Circle:
        case ShapeKind::Ring: {
            const float r = shape.radius;
            outline = {{-r, -r}, {r, -r}, {r, r}, {-r, r}};
            break;
        }
        case ShapeKind::Box: {
            const Vec2 h = shape.size * 0.5f;
            outline = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
            break;
        }
        case ShapeKind::Polygon:
            outline = shape.points;
            break;
    }
    // A polygon without points still needs a place: its box shrinks to the object's position.
    if (outline.empty()) outline.push_back({0, 0});
    const Mat4 toWorld = drawTransform();
    Bounds box;
    bool first = true;
    for (Vec2 p : outline) {
        const Vec3 w(toWorld * Vec4(p, 0, 1));
        // The first corner sets both ends, so the box does not stretch to take in whatever a new
        // Bounds holds.
        if (first) {
            box.min = box.max = w;
            first = false;
        } else {
            box.min = glm::min(box.min, w);
            box.max = glm::max(box.max, w);
        }
    }
    return box;
}

// Circles and rings stay round under uneven scale: they take the larger of the x and y scales,
// without sign, and drop the rotation. Radius 2 at scale (3, -1) is drawn with radius 6. Other
// shapes use the full transform.
Mat4 Renderer::drawTransform() const {
    if (shape.kind != ShapeKind::Circle && shape.kind != ShapeKind::Ring) return transform().localToWorld();
    const Vec3 scale = glm::abs(transform().worldScale());
    const float size = std::max(scale.x, scale.y);
    Mat4 round(1);
    round[0][0] = size;
    round[1][1] = size;
    round[3] = Vec4(transform().position(), 1);
    return round;
}

namespace {
engine::RenderingSystem& system(const Component& component) {
    // The cast is unchecked: it relies on the service behind rendering() being a RenderingSystem.
    return static_cast<engine::RenderingSystem&>(component.rendering());
}
}  // namespace

void Renderer::onEnable() {
    system(*this).add(*this);
}
void Renderer::onDisable() {
    system(*this).remove(*this);
}

void Light::onEnable() {
    system(*this).add(*this);
}
void Light::onDisable() {
    system(*this).remove(*this);
}

void Camera::onEnable() {
    system(*this).add(*this);
}
void Camera::onDisable() {
    system(*this).remove(*this);
}

Vec3 Camera::screenToWorld(Vec2 pixel, float depth) const {
    const Vec2 screen = rendering().screenSize();
    // orthographicSize is half the visible height: 5 on a 720 pixel high screen gives 10 / 720,
    // about 0.0139 units a pixel. A screen without height maps each pixel to the camera's centre.
    const float unitsPerPixel = screen.y > 0 ? 2 * orthographicSize / screen.y : 0;
    const Vec3 center = transform().position();
    return {center.x + (pixel.x - screen.x * 0.5f) * unitsPerPixel,
            center.y + (pixel.y - screen.y * 0.5f) * unitsPerPixel, depth};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const Vec2 screen = rendering().screenSize();
    // The inverse of screenToWorld: size 5 on 720 pixels gives 72 pixels a unit. A size of zero or
    // less puts each point at mid-screen instead of dividing by zero.
    const float pixelsPerUnit = orthographicSize > 0 ? screen.y / (2 * orthographicSize) : 0;
    const Vec3 center = transform().position();
    return {(world.x - center.x) * pixelsPerUnit + screen.x * 0.5f,
            (world.y - center.y) * pixelsPerUnit + screen.y * 0.5f};
}

void AnimationPlayer::play(std::string_view state) {
    current_ = std::string(state);
    // Counted even when the state is the one already playing, so a replay can be told from no
    // change.
    ++playCount_;
    startTime_ = time().time();
}

}  // namespace orbivore
