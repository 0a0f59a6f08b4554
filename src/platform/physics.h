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

// The 3D colliders. Triggers (spheres and boxes) and character movers report contacts with
// each other as the 2D ones do; solid boxes report none and only stop character movers. Boxes
// are axis-aligned in the world: a turned box takes the world box around its corners (exact
// for quarter turns). A character mover is an upright capsule whatever its object's turn.
class Collider3D : public Component {
protected:
    void onEnable() override;
    void onDisable() override;
};

// A 3D trigger volume (sphere), for the few objects that meet in 3D.
class SphereTrigger : public Collider3D {
public:
    float radius = 0.5f;   // local units, scaled by the largest of the object's scale axes
    Vec3 offset{0, 0, 0};  // from the object's origin, in its local units
};

// A 3D trigger volume (box).
class BoxTrigger : public Collider3D {
public:
    Vec3 size{1, 1, 1};    // local units, scaled by the object's scale
    Vec3 offset{0, 0, 0};  // of the box's centre from the object's origin, in its local units
};

// A solid box that character movers cannot pass through: ground, walls, platforms. It never
// reports contacts, so a component that destroys whatever touches it is never handed the ground.
class SolidBox : public Component {
public:
    Vec3 size{1, 1, 1};    // local units, scaled by the object's scale
    Vec3 offset{0, 0, 0};  // of the box's centre from the object's origin, in its local units

protected:
    void onEnable() override;
    void onDisable() override;
};

// Which sides a character mover's last move touched solid boxes on.
struct MoveContacts {
    bool below = false;  // stood on something no steeper than the slope limit
    bool sides = false;
    bool above = false;
};

// An upright capsule that moves its object by a displacement, stopped by solid boxes and
// sliding along them, and says whether it stands on ground. Move it from frame steps or
// physics steps alike: the move happens at once. It also meets triggers as a 3D collider.
class CharacterMover : public Collider3D {
public:
    float radius = 0.5f;      // local units, scaled by the larger of the object's x and z scale
    float height = 2;         // end to end, rounded ends included; local units, scaled by y
    Vec3 center{0, 0, 0};     // of the capsule from the object's origin, in its local units
    float slopeLimit = 45;    // degrees: a surface steeper than this is a wall, not ground
    float skinWidth = 0.01f;  // a box nearer than this counts as touched

    // Moves by `displacement` (world units) as far as the solid boxes allow, sliding along
    // what it meets. A hidden or disabled mover moves nothing and logs a warning.
    MoveContacts move(Vec3 displacement);
    // Touched ground during the last move.
    bool isGrounded() const { return contacts_.below; }
    const MoveContacts& contacts() const { return contacts_; }

private:
    MoveContacts contacts_;
    bool warnedInactive_ = false;
};

}  // namespace orbivore
