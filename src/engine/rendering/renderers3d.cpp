/*
 * Projects world points through the 3D camera and joins 3D cameras and mesh renderers to the
 * RenderingSystem while they are enabled. The projection goes through view space, where z is the
 * distance ahead of the camera.
 */
#include <cmath>

#include "engine/rendering/rendering_system.h"
#include "platform/render3d.h"

namespace orbivore {

namespace {
engine::RenderingSystem& system(const Component& component) {
    return static_cast<engine::RenderingSystem&>(component.rendering());
}
}  // namespace

void Camera3D::onEnable() {
    system(*this).add(*this);
}
void Camera3D::onDisable() {
    system(*this).remove(*this);
}

Vec3 Camera3D::toView(Vec3 world) const {
    return glm::inverse(transform().rotation()) * (world - transform().position());
}

std::optional<Vec3> Camera3D::worldToScreen(Vec3 world) const {
    const Vec3 view = toView(world);
    // The floor of 1e-4 keeps the divisions by view.z away from zero even when nearClip is 0.
    // Written as a negated >= so that a NaN depth is refused too.
    if (!(view.z >= std::max(nearClip, 1e-4f))) return std::nullopt;
    const Vec2 screen = rendering().screenSize();
    // Half the angle in radians is degrees * pi / 360. At 60 degrees and 720 pixels the focal
    // length is 360 / tan(30°), about 624 pixels. The clamp keeps the tangent positive and finite.
    const float focal = screen.y * 0.5f / std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kPi / 360);
    return Vec3(screen.x * 0.5f + view.x / view.z * focal, screen.y * 0.5f + view.y / view.z * focal, view.z);
}

void MeshRenderer::onEnable() {
    system(*this).add(*this);
}
void MeshRenderer::onDisable() {
    system(*this).remove(*this);
}

Material& MeshRenderer::ownMaterial() {
    // Copied once, so later calls keep the changes already made.
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_)
                              : std::make_shared<Material>(rendering().findShader("Sprite/Flat"));
        ownsMaterial_ = true;
    }
    return *material_;
}

}  // namespace orbivore
