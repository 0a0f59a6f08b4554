// The world: lookups, objects and components, activation. Spawning, destruction and loading,
// and the steps, are in the world_*.cpp files beside it.
#include "engine/world.h"

#include <algorithm>
#include <cassert>

#include <fmt/format.h>

#include "engine/engine_services.h"
#include "engine/scheduler.h"

namespace orbivore::engine {

World::World(const Clock& clock, Log& log) : clock_(clock), log_(log) {}

World::~World() {
    shutdown();
}

// ---------------------------------------------------------------------------------------
// Lookups

ObjectRef World::find(std::string_view tag) const {
    // Objects enter the index in refreshHierarchy as they become active and leave it as they stop,
    // so hidden ones are not found. Each is appended, so among several with one tag the longest
    // listed wins, and hiding and showing an object moves it to the back. A list emptied by
    // removeFromTagIndex stays in the map, hence the second test.
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end() || it->second.empty()) return {};
    return ObjectRef(&table_, it->second.front());
}

std::vector<ObjectRef> World::findAll(std::string_view tag) const {
    std::vector<ObjectRef> found;
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return found;
    found.reserve(it->second.size());
    for (ObjectId id : it->second)
        found.emplace_back(&table_, id);
    return found;
}

std::size_t World::count(std::string_view tag) const {
    auto it = tagIndex_.find(tag);
    return it == tagIndex_.end() ? 0 : it->second.size();
}

// Compares names one by one along order_, so the cost grows with the number of objects. Ids that
// no longer resolve and hidden objects are passed over.
ObjectRef World::findByName(std::string_view objectName) const {
    for (ObjectId id : order_) {
        SceneObject* object = table_.resolve(id);
        if (object && object->activeInHierarchy() && object->name() == objectName) return object->ref();
    }
    return {};
}

void World::addToTagIndex(SceneObject& object) {
    tagIndex_[object.tag()].push_back(object.ref().id());
}

// Looks under the object's current tag, so it has to run before the tag changes, as in retag.
void World::removeFromTagIndex(SceneObject& object) {
    auto it = tagIndex_.find(object.tag());
    if (it == tagIndex_.end()) return;
    std::erase(it->second, object.ref().id());
}

// ---------------------------------------------------------------------------------------
// Objects and components

SceneObject& World::newObject(std::string objectName, std::string tag) {
    // The id is allocated with a null pointer first because the constructor needs the object's own
    // reference; bind fills in the address afterwards.
    ObjectId id = tableWriter_.allocate(nullptr);
    auto object =
        std::make_unique<SceneObject>(*this, ObjectRef(&table_, id), std::move(objectName), std::move(tag));
    SceneObject& ref = *object;
    // The owning pointers are kept by the id's index: with 3 entries and index 5, the vector grows
    // to 6. Growing moves the pointers, not the objects, so references to objects stay valid.
    if (owned_.size() <= id.index) owned_.resize(id.index + 1);
    owned_[id.index] = std::move(object);
    tableWriter_.bind(id, &ref);
    order_.push_back(id);
    return ref;
}

SceneObject& World::createObject(std::string objectName, std::string tag, SceneObject* parent, bool active) {
    SceneObject& object = newObject(std::move(objectName), std::move(tag));
    object.activeSelf_ = active;
    // Both directions of the link are set before place, whose refresh reads the parent's state.
    // The object has no components yet, so their hooks run later, from adopt.
    if (parent) {
        object.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&object.transform_);
    }
    place(object);
    return object;
}

// Has to come before adopt, which may run onCreate at once, and that hook may use the object and
// the services.
void World::attach(SceneObject& object, Component& component) {
    assert(services_ && "World::setServices must be called before components are added");
    component.object_ = &object;
    component.services_ = services_;
}

Component& World::adopt(SceneObject& object, std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Records the position the component is about to take in live_: with 4 entries already there,
    // it gets index 4.
    ref.liveIndex_ = static_cast<std::uint32_t>(live_.size());
    live_.push_back(&ref);
    object.components_.push_back(std::move(component));
    // On a hidden object the component is only stored; activated runs its hooks once the object is
    // shown.
    if (object.activeInHierarchy_) {
        ref.created_ = true;
        ref.onCreate();
        // Tested again because onCreate may have disabled the component or hidden the object.
        if (ref.enabled_ && object.activeInHierarchy_) enableComponent(ref);
    }
    return ref;
}

Component& World::addComponent(SceneObject& object, std::unique_ptr<Component> component) {
    attach(object, *component);
    return adopt(object, std::move(component));
}

// Until placed_ is set the object counts as inactive whatever its own flag says, so its hooks
// wait.
void World::place(SceneObject& object) {
    object.placed_ = true;
    refreshHierarchy(object);
}

void World::setActive(SceneObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    refreshHierarchy(object);
}

// Works out the state from the object's own flags and its parent's stored state, acts only on a
// change, then goes down to the children, which therefore read an updated parent. Hiding a parent
// makes a child with activeSelf_ true inactive but leaves that flag alone, so showing the parent
// brings the child back.
void World::refreshHierarchy(SceneObject& object) {
    const Transform* parent = object.transform_.parent_;
    const bool parentActive = !parent || parent->owner_->activeInHierarchy_;
    const bool active = object.placed_ && !object.pendingDestroy_ && object.activeSelf_ && parentActive;
    if (active != object.activeInHierarchy_) {
        // Stored before the hooks run, so that a hook asking for the state, or changing it through
        // setActive, works from the new value.
        object.activeInHierarchy_ = active;
        if (active) {
            addToTagIndex(object);
            activated(object);
        } else {
            removeFromTagIndex(object);
            deactivated(object);
        }
    }
    // A hook above may have re-parented or hidden things: walk a copy of the children.
    std::vector<Transform*> children = object.transform_.children_;
    for (Transform* child : children)
        refreshHierarchy(*child->owner_);
}

void World::activated(SceneObject& object) {
    // Goes by index and reads the size each turn because a hook may add a component and reallocate
    // the vector. One added that way has had its hooks from adopt, and created_ and
    // enabledNotified_ keep them from running twice.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_) return;  // a hook hid the object again
        Component& c = *object.components_[i];
        if (!c.created_) {
            c.created_ = true;
            c.onCreate();
        }
        if (c.enabled_ && object.activeInHierarchy_) enableComponent(c);
    }
}

void World::deactivated(SceneObject& object) {
    for (auto& component : object.components_) {
        Component& c = *component;
        disableComponent(c);
        // Hiding an object stops its timed sequences for good.
        services_->scheduler.stopOwnedBy(c);
    }
}

// The flag pairs the hooks: onEnable cannot run twice without onDisable between. It is set before
// the call, so a component that disables itself inside onEnable still gets its onDisable.
void World::enableComponent(Component& c) {
    if (c.enabledNotified_) return;
    c.enabledNotified_ = true;
    // A component disabled and enabled again before started_ is set is queued a second time, so an
    // entry does not prove that it is still waiting to start.
    if (!c.started_) pendingStarts_.push_back(&c);
    c.onEnable();
}

void World::disableComponent(Component& c) {
    if (!c.enabledNotified_) return;
    c.enabledNotified_ = false;
    c.onDisable();
}

void World::setEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // For a hidden object the flag alone changes, and activated reads it when the object is shown.
    if (!c.object_->activeInHierarchy_ || !c.created_) return;
    if (enabled)
        enableComponent(c);
    else
        disableComponent(c);
}

void World::setParent(Transform& child, Transform* parent) {
    // The climb starts at the new parent itself, so an object cannot become its own parent either.
    // With A above B above C, moving A under C visits C, B, then A and stops before any link has
    // changed. A null parent skips the loop and makes the child a root.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == &child) {
            log_.error(
                fmt::format("Cannot make \"{}\" a child of its own descendant \"{}\"; parent left unchanged.",
                            child.owner_->name(), parent->owner_->name()));
            return;
        }
    }
    if (Transform* old = child.parent_) std::erase(old->children_, &child);
    child.parent_ = parent;
    if (parent) parent->children_.push_back(&child);
    refreshHierarchy(*child.owner_);
}

// Moves the entry between tag lists without running hooks; a hidden object has no entry to move.
void World::retag(SceneObject& object, std::string tag) {
    if (object.activeInHierarchy_) removeFromTagIndex(object);
    object.tag_ = std::move(tag);
    if (object.activeInHierarchy_) addToTagIndex(object);
}

std::vector<SceneObject*> World::objects() const {
    std::vector<SceneObject*> all;
    // An upper bound, since ids that no longer resolve are skipped below. Hidden objects are
    // included.
    all.reserve(order_.size());
    for (ObjectId id : order_)
        if (SceneObject* object = table_.resolve(id)) all.push_back(object);
    return all;
}

std::size_t World::objectCount() const {
    return static_cast<std::size_t>(std::count_if(
        order_.begin(), order_.end(), [&](ObjectId id) { return table_.resolve(id) != nullptr; }));
}

}  // namespace orbivore::engine
