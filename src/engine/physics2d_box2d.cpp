// Placeholder until the Box2D world lands: keeps colliders, reports no contacts.
#include <algorithm>
#include <vector>

#include "engine/physics2d.h"
#include "platform/physics.h"

namespace orbivore::engine {

namespace {
class NullPhysics final : public Physics2D {
public:
    void add(Collider2D& c) override { colliders_.push_back(&c); }
    void remove(Collider2D& c) override { std::erase(colliders_, &c); }
    std::vector<ContactPair> step(float) override { return {}; }
    std::size_t colliderCount() const override { return colliders_.size(); }

private:
    std::vector<Collider2D*> colliders_;
};
}  // namespace

std::unique_ptr<Physics2D> makeBox2dPhysics() {
    return std::make_unique<NullPhysics>();
}

}  // namespace orbivore::engine
