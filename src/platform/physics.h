#pragma once
// Trigger colliders. Two colliders report a contact once, when they start to overlap; the
// engine delivers it after the physics step to every component of both objects. A collider
// whose object is hidden or destroyed leaves the physics world at once, and positions that
// game code sets directly are what the physics world sees at the next step.

#include "platform/component.h"
#include "platform/math.h"

namespace orbivore {

class Collider2D : public Component {
public:
    Vec2 offset{0, 0};  // from the object's origin, in its local units (turns and scales with it)

protected:
    void onEnable() override;
    void onDisable() override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // local units, scaled by the larger of the object's x and y scale
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};  // local units, scaled by the object's scale
};

// A 3D trigger volume (sphere), for the few objects that meet in 3D.
class SphereTrigger : public Component {
public:
    float radius = 0.5f;   // local units, scaled by the largest of the object's scale axes
    Vec3 offset{0, 0, 0};  // from the object's origin, in its local units

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace orbivore
