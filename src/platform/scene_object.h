#pragma once
// Scene objects: a name, exactly one tag, an active flag, a transform and an ordered list
// of components. The scene owns its objects; objects own their components.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/math.h"
#include "platform/object_ref.h"

namespace orbivore {

class Component;
class SceneObject;
class Transform;

// What scene objects, transforms and components ask of the world that holds them. The
// engine implements it; game code reaches these operations through the objects.
class ObjectHost {
public:
    virtual void setActive(SceneObject& object, bool active) = 0;
    virtual void retag(SceneObject& object, std::string tag) = 0;
    virtual void setParent(Transform& child, Transform* parent) = 0;
    virtual void setEnabled(Component& component, bool enabled) = 0;
    // A watched transform's place in the world changed: it moved, turned or scaled, or one
    // of its parents did, or it was re-parented. Told once until the place is read again.
    virtual void transformMoved(Transform& transform) = 0;

protected:
    ~ObjectHost() = default;
};

enum class KeepWorldPosition { No, Yes };
enum class Space { Local, World };

// Where an object is. The world values (position, rotation, scale, the matrix) are kept
// once worked out, each until the transform or one of its parents changes: a change marks
// the transform and everything below it stale, stopping at a transform already wholly stale
// (everything below one is too, as working out a value first works out its parent's). The
// kept values are worked out exactly as they would be afresh, so keeping them changes no
// result.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        changed();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q;
        changed();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        changed();
    }

    // The world position and rotation (and scale below) are kept until a local value here or
    // above changes: asked for many times a frame, each is worked out once.
    Vec3 position() const { return (stale_ & kPosition) ? freshPosition() : worldPosition_; }
    void setPosition(Vec3 world);
    Quat rotation() const { return (stale_ & kRotation) ? freshRotation() : worldRotation_; }
    void setRotation(Quat world);
    // Product of the scales up the parent chain (exact when no parent is rotated).
    Vec3 worldScale() const { return (stale_ & kScale) ? freshScale() : worldScale_; }

    Vec3 forward() const;  // world direction of local +z
    Vec3 right() const;    // world direction of local +x
    Vec3 up() const;       // world direction of local +y

    // Turns the object by `degrees` about `axis`, an axis of its own (Space::Local) or of
    // the world.
    void rotate(Vec3 axis, float degrees, Space space = Space::Local);
    // Turns the object so that its forward axis points at `target` (a full 3D look-at).
    void lookAt(Vec3 target, Vec3 worldUp = {0, 1, 0});
    // Moves the object by `delta`, given in its own axes (Space::Local) or the world's.
    void translate(Vec3 delta, Space space = Space::Local);

    Mat4 localToWorld() const;
    Vec3 transformPoint(Vec3 local) const;

    Transform* parent() const { return parent_; }
    // Re-parents; with KeepWorldPosition::Yes the world position, rotation and scale stay.
    void setParent(Transform* parent, KeepWorldPosition keep = KeepWorldPosition::Yes);
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t i) const { return *children_[i]; }
    // The direct child with this name, or nullptr.
    Transform* findChild(std::string_view name) const;

    // The engine's way into the hierarchy links below (engine/world/engine_access.h).
    struct EngineAccess;

private:
    // Which kept world values are stale.
    enum Stale : std::uint8_t {
        kMatrix = 1,
        kPosition = 2,
        kRotation = 4,
        kScale = 8,
        kAllStale = kMatrix | kPosition | kRotation | kScale
    };
    // The local values changed: every world value here and below is stale.
    void changed() {
        if (stale_ != kAllStale) markStale();
    }
    void markStale();
    Vec3 freshPosition() const;
    Quat freshRotation() const;
    Vec3 freshScale() const;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable std::uint8_t stale_ = kAllStale;
    // Colliders that follow this transform; while there are any, the host hears of moves.
    std::uint16_t watchers_ = 0;
    mutable Mat4 world_{1};
    mutable Vec3 worldPosition_{0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
};

class SceneObject {
public:
    SceneObject(ObjectHost& host, ObjectRef self, std::string name, std::string tag);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool hasTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return state_.activeSelf; }
    // Active itself and through every parent: only such objects take part in lookups,
    // contacts and steps.
    bool activeInHierarchy() const { return state_.activeInHierarchy; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    ObjectRef ref() const { return self_; }

    // The first component of type T on this object, or nullptr.
    template <class T>
    T* component() const {
        // Components are only ever added while the object lives, so the answer for the type
        // asked last holds while their number stays: game code asks again every frame.
        if (lastLookup_.type == &typeid(T) && lastLookup_.count == components_.size())
            return static_cast<T*>(const_cast<void*>(lastLookup_.found));
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                found = typed;
                break;
            }
        lastLookup_ = {&typeid(T), components_.size(), found};
        return found;
    }
    template <class T>
    ComponentRef<T> componentRef() const {
        return ComponentRef<T>(self_, component<T>());
    }
    // The first component of type T on this object or any descendant, or nullptr.
    template <class T>
    T* componentInChildren() const {
        if (auto* own = component<T>()) return own;
        for (std::size_t i = 0; i < transform_.childCount(); ++i)
            if (auto* found = transform_.child(i).object().componentInChildren<T>()) return found;
        return nullptr;
    }
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    bool pendingDestroy() const { return state_.pendingDestroy; }
    ObjectHost& host() const { return *host_; }

    // The engine's way into the state below (engine/world/engine_access.h).
    struct EngineAccess;

private:
    struct State {
        bool activeSelf = true;
        bool activeInHierarchy = false;  // set by the world once the object is placed
        bool placed = false;             // creation steps may run only once placed
        bool pendingDestroy = false;
        bool keepAcrossLoads = false;
        std::uint32_t tagPlace = 0;  // in the world's tag index, while active
    };
    ObjectHost* host_;
    ObjectRef self_;
    std::string name_;
    std::string tag_;
    State state_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    struct Lookup {
        const std::type_info* type = nullptr;
        std::size_t count = 0;
        const void* found = nullptr;
    };
    mutable Lookup lastLookup_;
};

}  // namespace orbivore
