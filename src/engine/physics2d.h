#pragma once
// The 2D trigger world behind Collider2D.

#include <memory>
#include <vector>

#include "platform/object_ref.h"

namespace orbivore {
class Collider2D;
}

namespace orbivore::engine {

// Two colliders that started to overlap in a step.
struct ContactPair {
    ObjectRef a;
    ObjectRef b;
};

class Physics2D {
public:
    virtual ~Physics2D() = default;
    // A collider joins when its object becomes active and enabled, and leaves at once when
    // it is hidden, disabled or destroyed.
    virtual void add(Collider2D& collider) = 0;
    virtual void remove(Collider2D& collider) = 0;
    // Reads every collider's position from its object, advances the world by `dt`, and
    // returns the overlaps that began, in a deterministic order.
    virtual std::vector<ContactPair> step(float dt) = 0;
    virtual std::size_t colliderCount() const = 0;
};

std::unique_ptr<Physics2D> makeBox2dPhysics();

}  // namespace orbivore::engine
