#pragma once
// Handles to scene objects and their components.
//
// Game code never keeps a raw pointer to a scene object across frames: it keeps an
// `ObjectRef`, a small value made of a slot index and a generation. Once the object is
// destroyed the slot's generation moves on and every handle to it reads as none, including
// one held by a timed sequence that resumes later or a repeating call that fires after the
// object is gone.

#include <cstdint>
#include <memory>
#include <vector>

namespace orbivore {

class SceneObject;
class ObjectTemplate;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// The slot table that handles resolve against. The engine owns one for the whole process
// and fills it; game code only reads it through handles.
class ObjectTable {
public:
    SceneObject* resolve(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    // The engine's way to fill the table (engine/world/handle_table.h).
    struct EngineAccess;

private:
    struct Slot {
        SceneObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const ObjectTable* table, ObjectId id) : table_(table), id_(id) {}

    // The object, or nullptr when the handle is empty or the object was destroyed.
    SceneObject* get() const { return table_ ? table_->resolve(id_) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    SceneObject* operator->() const;  // asserts the object is alive
    SceneObject& operator*() const { return *operator->(); }

    ObjectId id() const { return id_; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

    // Shows or hides the object; does nothing when the handle reads as none. Most game
    // code raises and clears signals through this.
    void setActive(bool active) const;
    // True when the object exists and is active in the hierarchy.
    bool isActive() const;

private:
    const ObjectTable* table_ = nullptr;
    ObjectId id_;
};

// A component on a scene object. Components live exactly as long as their object, so the
// object's handle decides whether the component is still there.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(ObjectRef object, T* component) : object_(object), component_(component) {}

    T* get() const { return object_ ? component_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    ObjectRef object() const { return object_; }

private:
    ObjectRef object_;
    T* component_ = nullptr;
};

// An object template from the scene file (or the shared template folder). Templates are
// immutable and shared, so a handle keeps its template alive.
using TemplateRef = std::shared_ptr<const ObjectTemplate>;

}  // namespace orbivore
