#pragma once
// The 2D trigger world behind Collider2D.

#include <memory>
#include <vector>

#include "engine/physics/contact.h"

namespace orbivore {
class Collider2D;
class SceneObject;
}  // namespace orbivore

namespace orbivore::engine {

class Physics2D {
public:
    virtual ~Physics2D() = default;
    // A collider joins when its object becomes active and enabled, and leaves at once when
    // it is hidden, disabled or destroyed.
    virtual void add(Collider2D& collider) = 0;
    virtual void remove(Collider2D& collider) = 0;
    // The world tells of an object whose colliders' transform changed (it, or a parent of
    // it, moved, turned or scaled, or it was re-parented), and of an object about to be
    // destroyed: its colliders go with it, even one that never left.
    virtual void objectMoved(SceneObject& object) = 0;
    virtual void objectDestroyed(SceneObject& object) = 0;
    // Reads the position, rotation and scale of every collider whose object moved since the
    // last step, advances the world by `dt`, and returns the overlaps that began: one pair
    // per two colliders that started to touch, ordered by the joining order of the
    // colliders (so the same scene built the same way reports in the same order). No game
    // code runs inside.
    virtual std::vector<ContactPair> step(float dt) = 0;
    // True while both colliders of `pair` are still in the world under the membership the
    // pair names; a collider removed since the step (even if it joined again) makes it false.
    virtual bool collidersPresent(const ContactPair& pair) const = 0;
    virtual std::size_t colliderCount() const = 0;
};

std::unique_ptr<Physics2D> makeBox2dPhysics();

}  // namespace orbivore::engine
