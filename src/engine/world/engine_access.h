#pragma once
// The world's way into the state that scene objects, transforms and components keep for it.
//
// The platform classes declare a nested `EngineAccess` and leave it undefined; only the
// engine defines it, here, so game code sees the public surface alone and the platform
// headers never name an engine class. The helpers below it are what the world's files use.

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/scene_object.h"

namespace orbivore {

struct Component::EngineAccess {
    static State& state(Component& c) { return c.state_; }
    static const State& state(const Component& c) { return c.state_; }

    static void create(Component& c) { c.onCreate(); }
    static void enable(Component& c) { c.onEnable(); }
    static void disable(Component& c) { c.onDisable(); }
    static void start(Component& c) { c.onStart(); }
    static void physicsStep(Component& c) { c.onPhysicsStep(); }
    static void frame(Component& c) { c.onFrame(); }
    static void lateFrame(Component& c) { c.onLateFrame(); }
    static void contact2D(Component& c, SceneObject& other) { c.onTriggerContact2D(other); }
    static void contact3D(Component& c, SceneObject& other) { c.onTriggerContact3D(other); }
    static void destroy(Component& c) { c.onDestroy(); }
    static void pointerEnter(Component& c) { c.onPointerEnter(); }
    static void pointerExit(Component& c) { c.onPointerExit(); }
    static void pointerClick(Component& c) { c.onPointerClick(); }
    static void pointerDragBegin(Component& c) { c.onPointerDragBegin(); }
    static void pointerDragEnd(Component& c) { c.onPointerDragEnd(); }
};

struct SceneObject::EngineAccess {
    static State& state(SceneObject& o) { return o.state_; }
    static std::vector<std::unique_ptr<Component>>& components(SceneObject& o) { return o.components_; }
    static std::string& tag(SceneObject& o) { return o.tag_; }
};

struct Transform::EngineAccess {
    static Transform*& parent(Transform& t) { return t.parent_; }
    static std::vector<Transform*>& children(Transform& t) { return t.children_; }
    // After the world changed the parent: the kept world values go stale.
    static void parentChanged(Transform& t) { t.changed(); }
    // A collider starts or stops following the transform (the host hears of moves meanwhile).
    static void watch(Transform& t) { ++t.watchers_; }
    static void unwatch(Transform& t) { --t.watchers_; }
};

namespace engine::access {

using Hooks = Component::EngineAccess;

inline auto& state(Component& c) {
    return Component::EngineAccess::state(c);
}
inline auto& state(SceneObject& o) {
    return SceneObject::EngineAccess::state(o);
}
inline auto& components(SceneObject& o) {
    return SceneObject::EngineAccess::components(o);
}
inline Transform*& parent(Transform& t) {
    return Transform::EngineAccess::parent(t);
}
inline std::vector<Transform*>& children(Transform& t) {
    return Transform::EngineAccess::children(t);
}
inline void parentChanged(Transform& t) {
    Transform::EngineAccess::parentChanged(t);
}
// Orders components by creation: the place in the world's walk list, whose compaction at
// the end of a frame keeps the order.
inline std::uint32_t creationOrder(const Component& c) {
    return Component::EngineAccess::state(c).liveIndex;
}

}  // namespace engine::access

}  // namespace orbivore
