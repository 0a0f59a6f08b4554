// The 2D trigger world on Box2D 2.4.
//
// Every collider gets a body of its own carrying one sensor fixture, so nothing ever pushes
// anything: Box2D only tells us which shapes began to overlap. Box2D 2.4 tests a pair only
// when one of its bodies is dynamic, so every body is dynamic, with no gravity, a fixed
// rotation and sleeping turned off (a sleeping pair is never tested again).
//
// Hazards:
// - Game code moves objects directly. A collider's transform is watched while it is in the
//   world: a move of it or of any parent (or a re-parenting) queues its members, and each
//   step first copies the queued colliders' pose and size from their objects into their
//   shapes, and only then lets Box2D step. A collider that stands still costs nothing. A
//   collider's own fields (radius, size, offset) are read when it joins and whenever its
//   object moves, turns or scales.
// - Every body stays at the origin, unturned, and its shape is placed where the collider
//   is: a circle's centre, a box's centre and turn. Box2D's overlap tests and bounds then
//   come out as with the pose on the body (the same products, and an identity turn changes
//   no bit; only a box's support point in the distance test is picked in the world's axes,
//   which differs for corners tied to the last bit), and a move does not go through
//   SetTransform, which would refit the body's bounds a second time. The fixture's own copy
//   of its bounds (GetAABB) therefore stays the one it joined with: the pair tree holds the
//   current ones.
// - A moved collider's bounds are refitted in Box2D's pair tree with its motion, as Box2D's
//   own step does for the bodies it moves, so a collider that drifts a little each step goes
//   back into the tree every few steps, not every other one (the proxy's id is found once,
//   when the collider joins). The pairs the moves make are looked for before the step.
// - A shape that moves or changes size is edited in place, never rebuilt: rebuilding a
//   fixture drops its contacts, and an overlap already going on would be reported a second
//   time.
// - Contacts are only gathered inside the step and handed out after it, so no game code
//   runs while Box2D is locked. Bodies are created and destroyed outside the step only.
// - A collider leaves when it is disabled, but one that went without leaving (a subclass
//   that overrides onDisable and forgets the base) leaves when the world destroys its
//   object, so it never meets anything afterwards, and a pair that names it is no longer
//   present.
// - Members are found by their object's slot in the handle table, each object's members in
//   a short list, so joining, leaving and teardown cost the same for any number of
//   colliders. A member that left stays as a marker (for the joining-order search of
//   collidersPresent) until markers are half the list, then all go at once.

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/physics/physics2d.h"
#include "engine/world/engine_access.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace orbivore::engine {

namespace {

// The solver never runs (see step), so its iteration counts do not matter.
constexpr int kVelocityIterations = 1;
constexpr int kPositionIterations = 1;
// Box2D polygons carry a skin of b2_polygonRadius that counts in overlap tests, so a box's
// core is shrunk by it to keep its sides where the collider says. Boxes thinner than twice
// the skin come out slightly larger than asked.
constexpr float kSmallestBoxCore = 0.5f * b2_linearSlop;

enum class Shape : std::uint8_t { Circle, Box };

// One collider in the world, and what its shape was last given.
struct Member {
    ComponentRef<Collider2D> collider;  // none once the member has left
    // The collider itself: valid while the member is in the world, since a collider leaves
    // (or its object tells of its destruction) before it goes.
    const Collider2D* component = nullptr;
    Transform* transform = nullptr;  // the collider's object's, watched while in the world
    Member* nextOnObject = nullptr;  // the object's next member
    Shape shape = Shape::Circle;
    MembershipId membership = 0;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    int32 proxy = b2_nullNode;  // the fixture's bounds in the broad phase's pair tree
    b2Vec2 position{0, 0};
    float angle = 0;
    Vec2 extent{0, 0};  // radius in x for a circle; half the size for a box
    bool warnedNotFinite = false;
    bool queued = false;  // waits in the list of members to bring up to date
    bool left = false;    // a marker of a member that left
};

struct Pose {
    b2Vec2 position;
    float angle;
    Vec2 extent;
};

Member& memberOf(b2Fixture* fixture) {
    return *reinterpret_cast<Member*>(fixture->GetUserData().pointer);
}

// Where the collider is now, from its object: the offset moves, turns and scales with the
// object; only the turn about z matters in 2D.
Pose poseOf(const Collider2D& collider, Shape shape) {
    const Transform& transform = collider.transform();
    // Most colliders sit at their object's origin: that point is the object's position, which
    // costs no matrix.
    const Vec3 center = collider.offset == Vec2(0) ? transform.position()
                                                   : transform.transformPoint(Vec3(collider.offset, 0));
    // Most objects never turn: their angle is 0 without the trigonometry.
    const Quat rotation = transform.rotation();
    const bool unturned = rotation == identityRotation();
    const Vec3 xAxis = unturned ? Vec3(1, 0, 0) : rotation * Vec3(1, 0, 0);
    const Vec3 scale = glm::abs(transform.worldScale());
    Vec2 extent{0, 0};
    if (shape == Shape::Circle)
        extent.x = std::max(static_cast<const CircleCollider2D&>(collider).radius, 0.0f) *
                   std::max(scale.x, scale.y);
    else
        extent = glm::max(static_cast<const BoxCollider2D&>(collider).size, Vec2(0)) *
                 Vec2(scale.x, scale.y) * 0.5f;
    return {b2Vec2(center.x, center.y), unturned ? 0.0f : std::atan2(xAxis.y, xAxis.x), extent};
}

// A position or size that is not a number would spoil Box2D's pair tree for every collider.
bool finite(const Pose& pose) {
    return std::isfinite(pose.position.x) && std::isfinite(pose.position.y) && std::isfinite(pose.angle) &&
           std::isfinite(pose.extent.x) && std::isfinite(pose.extent.y);
}

void warnNotFinite(Member& member, const Collider2D& collider) {
    if (member.warnedNotFinite) return;
    member.warnedNotFinite = true;
    collider.log().warning(fmt::format(
        "A collider on \"{}\" has a position, turn or size that is not a finite number; it waits at "
        "its last good place (the origin if it had none) until its object's transform and the "
        "collider's fields are finite again.",
        collider.object().name()));
}

b2Transform atOrigin() {
    b2Transform origin;
    origin.SetIdentity();
    return origin;
}

// Places the shape where the pose says, its body being at the origin.
void placeShape(b2Shape& shape, Shape kind, const Pose& pose) {
    if (kind == Shape::Circle) {
        auto& circle = static_cast<b2CircleShape&>(shape);
        circle.m_p = pose.position;
        circle.m_radius = pose.extent.x;
        return;
    }
    static_cast<b2PolygonShape&>(shape).SetAsBox(std::max(pose.extent.x - b2_polygonRadius, kSmallestBoxCore),
                                                 std::max(pose.extent.y - b2_polygonRadius, kSmallestBoxCore),
                                                 pose.position, pose.angle);
}

// The broad phase's proxy of a fixture of one child (a circle or a box), found by its
// bounds: Box2D keeps the id to itself.
int32 proxyOf(const b2BroadPhase& broadPhase, const b2Fixture& fixture) {
    struct Finder {
        const b2BroadPhase& broadPhase;
        const b2Fixture* fixture;
        int32 found = b2_nullNode;
        bool QueryCallback(int32 proxyId) {
            if (static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId))->fixture != fixture)
                return true;
            found = proxyId;
            return false;
        }
    } finder{broadPhase, &fixture};
    broadPhase.Query(&finder, fixture.GetAABB(0));
    return finder.found;
}

// Gathers the pairs that began to touch during one step.
class BeginRecorder final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        const Member* first = &memberOf(contact->GetFixtureA());
        const Member* second = &memberOf(contact->GetFixtureB());
        if (second->membership < first->membership) std::swap(first, second);
        begun.emplace_back(first, second);
    }

    std::vector<std::pair<const Member*, const Member*>> begun;
};

// Two colliders of the same object never meet.
class SameObjectFilter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* first, b2Fixture* second) override {
        return !(memberOf(first).collider.object() == memberOf(second).collider.object());
    }
};

class Box2dPhysics final : public Physics2D {
public:
    Box2dPhysics() {
        world_.SetContactListener(&recorder_);
        world_.SetContactFilter(&filter_);
        world_.SetAllowSleeping(false);
        world_.SetContinuousPhysics(false);  // nothing moves by velocity
        world_.SetAutoClearForces(false);    // nor by force: no body has any to clear
    }

    void add(Collider2D& collider) override {
        assert(!world_.IsLocked() && "a collider joined during the physics step");
        assert(!find(collider) && "a collider joined the 2D world twice");
        const bool circle = dynamic_cast<const CircleCollider2D*>(&collider) != nullptr;
        if (!circle && !dynamic_cast<const BoxCollider2D*>(&collider)) {
            collider.log().warning(fmt::format(
                "A collider on \"{}\" is neither a circle nor a box and takes no part in contacts; "
                "derive it from CircleCollider2D or BoxCollider2D.",
                collider.object().name()));
            return;
        }
        auto member = std::make_unique<Member>();
        member->collider = ComponentRef<Collider2D>(collider.objectRef(), &collider);
        member->component = &collider;
        member->transform = &collider.transform();
        member->shape = circle ? Shape::Circle : Shape::Box;
        member->membership = nextMembership_++;
        Pose pose = poseOf(collider, member->shape);
        if (!finite(pose)) {
            warnNotFinite(*member, collider);
            pose = Pose{b2Vec2(0, 0), 0, Vec2(0)};
        }
        const auto userData = reinterpret_cast<std::uintptr_t>(member.get());

        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        bodyDef.gravityScale = 0;
        bodyDef.fixedRotation = true;
        bodyDef.allowSleep = false;
        bodyDef.userData.pointer = userData;
        member->body = world_.CreateBody(&bodyDef);
        changed_ = true;

        b2CircleShape circleShape;
        b2PolygonShape boxShape;
        b2FixtureDef fixtureDef;
        fixtureDef.isSensor = true;
        fixtureDef.density = 0;
        fixtureDef.userData.pointer = userData;
        b2Shape& shape = member->shape == Shape::Circle ? static_cast<b2Shape&>(circleShape) : boxShape;
        placeShape(shape, member->shape, pose);
        fixtureDef.shape = &shape;
        member->fixture = member->body->CreateFixture(&fixtureDef);
        member->proxy = proxyOf(broadPhase(), *member->fixture);
        assert(member->proxy != b2_nullNode && "a new fixture's bounds are in the pair tree");
        member->position = pose.position;
        member->angle = pose.angle;
        member->extent = pose.extent;
        Member*& head = headOf(collider.object());
        member->nextOnObject = head;
        head = member.get();
        Transform::EngineAccess::watch(*member->transform);
        members_.push_back(std::move(member));
    }

    void remove(Collider2D& collider) override {
        assert(!world_.IsLocked() && "a collider left during the physics step");
        for (Member** link = &headOf(collider.object()); *link; link = &(*link)->nextOnObject) {
            if ((*link)->component != &collider) continue;
            Member& member = **link;
            *link = member.nextOnObject;
            leave(member);
            return;
        }
        // One that never joined (neither circle nor box) has nothing to leave.
    }

    void objectMoved(SceneObject& object) override {
        for (Member* member = headOf(object); member; member = member->nextOnObject) {
            if (member->queued) continue;
            member->queued = true;
            toFollow_.push_back(member);
        }
    }

    void objectDestroyed(SceneObject& object) override {
        const std::uint32_t slot = object.ref().id().index;
        if (slot >= bySlot_.size()) return;
        while (Member* member = bySlot_[slot]) {
            bySlot_[slot] = member->nextOnObject;
            leave(*member);
        }
    }

    std::vector<ContactPair> step(float /*dt*/) override {
        for (Member* member : toFollow_) {
            member->queued = false;
            if (!member->left && follow(*member, *member->component)) changed_ = true;
        }
        toFollow_.clear();
        if (markers_ > 64 && markers_ * 2 > members_.size()) dropMarkers();
        // With no body made, moved, resized or destroyed since the last step, a step would
        // test the same shapes at the same places again and find no pair begin.
        if (!changed_) return {};
        changed_ = false;
        recorder_.begun.clear();
        // The bounds the moves refitted are paired first, as setting a body's pose would have
        // had the step do (a new body has it do so anyway).
        contactManager().FindNewContacts();
        // The bodies never move under their own power, so Box2D steps by zero time: that still
        // finds the new pairs and tests every pair for overlap, and it skips the solver, which
        // would build an island for every body (some 40% of the step with 500 colliders).
        world_.Step(0, kVelocityIterations, kPositionIterations);

        std::vector<ContactPair> contacts;
        contacts.reserve(recorder_.begun.size());
        for (const auto& [first, second] : recorder_.begun)
            contacts.push_back(
                {first->collider.object(), second->collider.object(), first->membership, second->membership});
        recorder_.begun.clear();
        std::sort(contacts.begin(), contacts.end(), [](const ContactPair& x, const ContactPair& y) {
            return std::pair(x.membershipA, x.membershipB) < std::pair(y.membershipA, y.membershipB);
        });
        return contacts;
    }

    bool collidersPresent(const ContactPair& pair) const override {
        return present(pair.membershipA) && present(pair.membershipB);
    }

    std::size_t colliderCount() const override { return members_.size() - markers_; }

private:
    using Members = std::vector<std::unique_ptr<Member>>;

    // The first of the object's members (null: none), by its slot in the handle table.
    Member*& headOf(const SceneObject& object) {
        const std::uint32_t slot = object.ref().id().index;
        if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
        return bySlot_[slot];
    }

    Member* find(const Collider2D& collider) {
        for (Member* member = headOf(collider.object()); member; member = member->nextOnObject)
            if (member->component == &collider) return member;
        return nullptr;
    }

    // Takes the member, already unlinked from its object's list, out of the world; it stays
    // as a marker until the markers are dropped.
    void leave(Member& member) {
        world_.DestroyBody(member.body);
        changed_ = true;
        Transform::EngineAccess::unwatch(*member.transform);
        member.body = nullptr;
        member.fixture = nullptr;
        member.collider = {};
        member.component = nullptr;
        member.transform = nullptr;
        member.nextOnObject = nullptr;
        member.left = true;
        ++markers_;
    }

    // Between steps only, when no member is queued.
    void dropMarkers() {
        std::erase_if(members_, [](const auto& member) { return member->left; });
        markers_ = 0;
    }

    // Members are kept in joining order, so their membership numbers ascend.
    bool present(MembershipId membership) const {
        auto it =
            std::lower_bound(members_.begin(), members_.end(), membership,
                             [](const auto& member, MembershipId id) { return member->membership < id; });
        return it != members_.end() && (*it)->membership == membership && !(*it)->left && (*it)->collider;
    }

    // b2World hands out its contact manager as const only, but it is the world's own, not a
    // constant one.
    b2ContactManager& contactManager() { return const_cast<b2ContactManager&>(world_.GetContactManager()); }
    b2BroadPhase& broadPhase() { return contactManager().m_broadPhase; }

    // Copies the collider's pose and size from its object into its shape. True when the
    // shape changed.
    bool follow(Member& member, const Collider2D& collider) {
        const Pose pose = poseOf(collider, member.shape);
        if (!finite(pose)) {
            warnNotFinite(member, collider);
            return false;
        }
        member.warnedNotFinite = false;
        if (pose.extent == member.extent && pose.position == member.position && pose.angle == member.angle)
            return false;
        placeShape(*member.fixture->GetShape(), member.shape, pose);
        // A body Box2D moves by its velocity has its bounds in the pair tree widened ahead of
        // its motion, so that it is put back in the tree only every few steps; bounds refitted
        // with no motion left their margin of 0.1 every third step for a rock drifting 0.04
        // units a step. So they are refitted with the motion, as Box2D's own step does. Motion
        // beyond the margin is left out: it would widen the bounds more than it saves.
        b2Vec2 motion = pose.position - member.position;
        if (std::abs(motion.x) > b2_aabbExtension || std::abs(motion.y) > b2_aabbExtension) motion.SetZero();
        if (member.proxy != b2_nullNode) {
            b2AABB bounds;
            member.fixture->GetShape()->ComputeAABB(&bounds, atOrigin(), 0);
            broadPhase().MoveProxy(member.proxy, bounds, motion);
        }
        member.position = pose.position;
        member.angle = pose.angle;
        member.extent = pose.extent;
        return true;
    }

    // The listener and filter outlive the world that points at them.
    BeginRecorder recorder_;
    SameObjectFilter filter_;
    b2World world_{b2Vec2(0, 0)};
    Members members_;  // in joining order, with markers of those that left
    std::size_t markers_ = 0;
    std::vector<Member*> bySlot_;    // each object's first member, by slot
    std::vector<Member*> toFollow_;  // members whose object moved since the last step
    MembershipId nextMembership_ = 1;
    bool changed_ = false;  // a body was made, moved, resized or destroyed since the last step
};

}  // namespace

std::unique_ptr<Physics2D> makeBox2dPhysics() {
    return std::make_unique<Box2dPhysics>();
}

}  // namespace orbivore::engine
