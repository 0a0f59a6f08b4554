#pragma once
// Drawing in 3D: a perspective camera and renderers of boxes, spheres and capsules. A scene
// whose main 3D camera is active is drawn in 3D (lit, flat-shaded, farther shapes first); the
// interface is drawn over it as in every scene. Scenes without one draw as before.
//
// Axes: x to the right, y up, z forward (away from a camera that is not turned).

#include <optional>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render.h"

namespace orbivore {

class Camera3D : public Component {
public:
    float fieldOfView = 60;  // degrees, top to bottom of the screen
    float nearClip = 0.3f;   // nearer than this is not drawn
    float farClip = 500;     // nor farther than this
    Color background{0, 0, 0, 1};
    bool main = true;

    // Where a world point is drawn (pixels, origin bottom-left) and how far in front of the
    // camera it is (z); nothing for a point not in front of the near plane.
    std::optional<Vec3> worldToScreen(Vec3 world) const;
    // The point in the camera's own axes: x right, y up, z forward.
    Vec3 toView(Vec3 world) const;

protected:
    void onEnable() override;
    void onDisable() override;
};

enum class MeshKind { Box, Sphere, Capsule };

// A shape drawn in 3D through its object's transform (scale, turn and position).
class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Box;
    Vec3 size{1, 1, 1};    // box: its edges
    float radius = 0.5f;   // sphere, capsule
    float height = 2;      // capsule: end to end, rounded ends included
    Vec3 offset{0, 0, 0};  // of the shape's centre from the object's origin, in its local units
    Color color{1, 1, 1, 1};
    // Drawing order, as for 2D renderers: lower orders first, so a ground at a lower order
    // never covers what stands on it. Within one order, farther shapes are drawn first.
    int order = 0;
    // Bands across a box's top face, alternating `color` and `stripeColor`: the face's
    // texture. They scroll with the material's texture offset (y, in face lengths from the
    // far end toward the near one), as a moving ground does.
    int stripes = 0;
    Color stripeColor{0, 0, 0, 1};

    const MaterialRef& sharedMaterial() const { return material_; }
    void setSharedMaterial(MaterialRef material) { material_ = std::move(material); }
    // This renderer's own copy of its material, made on first use.
    Material& ownMaterial();
    // The material's texture offset, or none without a material.
    Vec2 textureOffset() const { return material_ ? material_->textureOffset : Vec2(0, 0); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    MaterialRef material_;
    bool ownsMaterial_ = false;
};

}  // namespace orbivore
