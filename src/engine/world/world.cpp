// The world: lookups, objects and components, activation. Spawning, destruction and loading,
// and the steps, are in the files beside it (spawning, lifetime, steps).
#include "engine/world/world.h"
#include "engine/world/engine_access.h"

#include <algorithm>
#include <cassert>

#include <fmt/format.h>

#include "engine/engine_services.h"
#include "engine/scheduling/scheduler.h"

namespace orbivore::engine {

World::World(const Clock& clock, Log& log) : clock_(clock), log_(log) {}

World::~World() {
    // Runs in the destructor's body, while the table, the lists and the index it works on still
    // exist.
    shutdown();
}

// ---------------------------------------------------------------------------------------
// Lookups

ObjectRef World::find(std::string_view tag) const {
    const ObjectId first = tagIndex_.first(tag);
    if (first.generation == 0) return {};
    return ObjectRef(&table_, first);
}

std::vector<ObjectRef> World::findAll(std::string_view tag) const {
    std::vector<ObjectRef> found;
    tagIndex_.forEach(
        tag, [&](std::size_t count) { found.reserve(count); },
        [&](ObjectId id) { found.emplace_back(&table_, id); });
    return found;
}

std::size_t World::count(std::string_view tag) const {
    return tagIndex_.count(tag);
}

ObjectRef World::findByName(std::string_view objectName) const {
    // Ids of destroyed objects stay in order_ until it is compacted and resolve to null. Among
    // active objects of the same name, the one created first wins.
    for (ObjectId id : order_) {
        SceneObject* object = table_.resolve(id);
        if (object && object->activeInHierarchy() && object->name() == objectName) return object->ref();
    }
    return {};
}

void World::addToTagIndex(SceneObject& object) {
    tagIndex_.add(object);
}

void World::removeFromTagIndex(SceneObject& object) {
    tagIndex_.remove(object);
}

// ---------------------------------------------------------------------------------------
// Objects and components

SceneObject& World::newObject(std::string objectName, std::string tag) {
    // The object needs its own handle at construction, so the slot is allocated with no pointer
    // and bound once the object exists.
    ObjectId id = tableWriter_.allocate(nullptr);
    auto object =
        std::make_unique<SceneObject>(*this, ObjectRef(&table_, id), std::move(objectName), std::move(tag));
    SceneObject& ref = *object;
    // owned_ is indexed by slot, not by creation order: slot 7 with five entries present grows it
    // to eight.
    if (owned_.size() <= id.index) owned_.resize(id.index + 1);
    owned_[id.index] = std::move(object);
    tableWriter_.bind(id, &ref);
    order_.push_back(id);
    return ref;
}

SceneObject& World::createObject(std::string objectName, std::string tag, SceneObject* parent, bool active) {
    SceneObject& object = newObject(std::move(objectName), std::move(tag));
    // The flag and the parent link are set before place(), so the first refresh already sees the
    // final state and an object under a hidden parent never counts as active.
    access::state(object).activeSelf = active;
    if (parent) {
        access::parent(object.transform()) = &parent->transform();
        access::children(parent->transform()).push_back(&object.transform());
    }
    place(object);
    return object;
}

// Has to come before adopt(), whose hooks may already use the object and the services.
void World::attach(SceneObject& object, Component& component) {
    assert(services_ && "World::setServices must be called before components are added");
    access::state(component).object = &object;
    access::state(component).services = services_;
}

void World::setWalkedSteps(Component& component, std::uint8_t steps) {
    access::state(component).walkedSteps = steps;
}

// The step lists store this place rather than a pointer, and the mask must have been set by
// setWalkedSteps beforehand, or the component joins no step list.
void World::addToWalks(Component& component) {
    const std::uint32_t place = static_cast<std::uint32_t>(live_.size());
    access::state(component).liveIndex = place;
    live_.push_back(&component);
    const std::uint8_t steps = access::state(component).walkedSteps;
    if (steps & walked_steps::kPhysics) physicsWalk_.push_back(place);
    if (steps & walked_steps::kFrame) frameWalk_.push_back(place);
    if (steps & walked_steps::kLateFrame) lateFrameWalk_.push_back(place);
}

void World::compactLive() {
    // A walk in progress goes by places in live_, so closing the gaps under it would skip or
    // repeat components.
    if (!liveHasGaps_ || walkDepth_ > 0) return;
    liveHasGaps_ = false;
    // Closing gaps shifts places: in [A, null, B], B moves from 2 to 1. Each liveIndex and all
    // three step lists are therefore rebuilt, which keeps creation order.
    std::erase(live_, nullptr);
    physicsWalk_.clear();
    frameWalk_.clear();
    lateFrameWalk_.clear();
    for (std::size_t i = 0; i < live_.size(); ++i) {
        auto& state = access::state(*live_[i]);
        const auto place = static_cast<std::uint32_t>(i);
        state.liveIndex = place;
        if (state.walkedSteps & walked_steps::kPhysics) physicsWalk_.push_back(place);
        if (state.walkedSteps & walked_steps::kFrame) frameWalk_.push_back(place);
        if (state.walkedSteps & walked_steps::kLateFrame) lateFrameWalk_.push_back(place);
    }
}

Component& World::adopt(SceneObject& object, std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Joins the lists before its hooks run, so components added by its creation hook come after it
    // in creation order.
    addToWalks(ref);
    access::components(object).push_back(std::move(component));
    // On an inactive object the creation hook waits until activated() finds the component not yet
    // created.
    if (access::state(object).activeInHierarchy) {
        access::state(ref).created = true;
        access::Hooks::create(ref);
        // Both states are read again because the creation hook may have disabled the component or
        // hidden its object.
        if (access::state(ref).enabled && access::state(object).activeInHierarchy) enableComponent(ref);
    }
    return ref;
}

Component& World::addComponent(SceneObject& object, std::unique_ptr<Component> component) {
    attach(object, *component);
    return adopt(object, std::move(component));
}

void World::place(SceneObject& object) {
    // Until this flag is set refreshHierarchy counts the object as inactive, so none of its hooks
    // run while it is being built.
    access::state(object).placed = true;
    refreshHierarchy(object);
}

void World::setActive(SceneObject& object, bool active) {
    if (access::state(object).activeSelf == active) return;
    access::state(object).activeSelf = active;
    refreshHierarchy(object);
}

// Derives the effective state from the object's own flag and its parent's effective state, then
// does the same for the subtree. Hiding a parent leaves a child's activeSelf true, so the child
// comes back when the parent does.
void World::refreshHierarchy(SceneObject& object) {
    const Transform* parent = access::parent(object.transform());
    const bool parentActive = !parent || access::state(parent->object()).activeInHierarchy;
    const bool active = access::state(object).placed && !access::state(object).pendingDestroy &&
                        access::state(object).activeSelf && parentActive;
    if (active != access::state(object).activeInHierarchy) {
        // State and tag index change before the hooks, so a lookup made inside a hook already sees
        // the new state.
        access::state(object).activeInHierarchy = active;
        if (active) {
            addToTagIndex(object);
            activated(object);
        } else {
            removeFromTagIndex(object);
            deactivated(object);
        }
    }
    // A hook above may have re-parented or hidden things: walk a copy of the children.
    std::vector<Transform*> children = access::children(object.transform());
    // Children come after their parent's hooks, and each reads its current parent again, so one
    // re-parented by a hook still gets the right state.
    for (Transform* child : children)
        refreshHierarchy(child->object());
}

void World::activated(SceneObject& object) {
    // Goes by index and reads the size each time, as a hook may add components and move the array.
    // Those were already created and enabled by adopt(), so their flags make this loop pass over
    // them.
    for (std::size_t i = 0; i < access::components(object).size(); ++i) {
        if (!access::state(object).activeInHierarchy) return;  // a hook hid the object again
        Component& c = *access::components(object)[i];
        if (!access::state(c).created) {
            access::state(c).created = true;
            access::Hooks::create(c);
        }
        if (access::state(c).enabled && access::state(object).activeInHierarchy) enableComponent(c);
    }
}

void World::deactivated(SceneObject& object) {
    for (auto& component : access::components(object)) {
        Component& c = *component;
        disableComponent(c);
        // Hiding an object stops its timed sequences for good.
        services_->scheduler.stopOwnedBy(c);
    }
}

void World::enableComponent(Component& c) {
    // enabledNotified pairs the hooks: no second enable without a disable between. It is set
    // before the hook runs, so a nested call does nothing.
    if (access::state(c).enabledNotified) return;
    access::state(c).enabledNotified = true;
    // Switching off and on again before the flush queues a component twice; runStartSteps skips an
    // entry that has already started.
    if (!access::state(c).started) pendingStarts_.push_back(&c);
    access::Hooks::enable(c);
}

void World::disableComponent(Component& c) {
    if (!access::state(c).enabledNotified) return;
    access::state(c).enabledNotified = false;
    access::Hooks::disable(c);
}

void World::setEnabled(Component& c, bool enabled) {
    if (access::state(c).enabled == enabled) return;
    access::state(c).enabled = enabled;
    // Here only the flag is recorded; the enable hook follows when the object becomes active or
    // the component is created.
    if (!c.object().activeInHierarchy() || !access::state(c).created) return;
    if (enabled)
        enableComponent(c);
    else
        disableComponent(c);
}

void World::setParent(Transform& child, Transform* parent) {
    // Climbs from the new parent to the root. With A over B over C, putting A under C meets C, B,
    // then A and is refused; an object as its own parent is caught at the first step.
    for (Transform* p = parent; p; p = access::parent(*p)) {
        if (p == &child) {
            log_.error(
                fmt::format("Cannot make \"{}\" a child of its own descendant \"{}\"; parent left unchanged.",
                            child.object().name(), parent->object().name()));
            return;
        }
    }
    // The child leaves its old list before joining the end of the new one, so giving it the same
    // parent again moves it last among its siblings.
    if (Transform* old = access::parent(child)) std::erase(access::children(*old), &child);
    access::parent(child) = parent;
    if (parent) access::children(*parent).push_back(&child);
    access::parentChanged(child);
    // Comes last because the child's effective state depends on the new parent, and hooks run from
    // here must find the links complete.
    refreshHierarchy(child.object());
}

void World::transformMoved(Transform& transform) {
    if (services_) services_->physics.objectMoved(transform.object());
}

void World::retag(SceneObject& object, std::string tag) {
    // The index is keyed by tag, so the object must leave under the old tag before it changes. It
    // then joins the end of the new tag's order; an inactive object is not in the index at all.
    if (access::state(object).activeInHierarchy) removeFromTagIndex(object);
    SceneObject::EngineAccess::tag(object) = std::move(tag);
    if (access::state(object).activeInHierarchy) addToTagIndex(object);
}

// Inactive objects are included; ids that no longer resolve are left out, as in objectCount(), so
// the two agree.
std::vector<SceneObject*> World::objects() const {
    std::vector<SceneObject*> all;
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
