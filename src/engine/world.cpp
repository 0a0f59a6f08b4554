#include "engine/world.h"

#include <algorithm>
#include <cassert>

#include <fmt/format.h>

#include "engine/engine_services.h"
#include "engine/scene_library.h"
#include "engine/scheduler.h"

namespace orbivore::engine {

class World::PendingBackgroundLoad final : public BackgroundLoad {
public:
    PendingBackgroundLoad(std::string scene, std::uint64_t frame)
        : sceneName(std::move(scene)), askedInFrame(frame) {}
    void setAllowActivation(bool allow) override { allow_ = allow; }
    bool allowActivation() const override { return allow_; }
    bool isDone() const override { return done; }

    std::string sceneName;
    std::uint64_t askedInFrame;
    bool done = false;
    bool finished = false;  // activated, or dropped for another load

private:
    bool allow_ = true;
};

World::World(const Clock& clock, Log& log) : clock_(clock), log_(log) {}

World::~World() {
    shutdown();
}

// ---------------------------------------------------------------------------------------
// Lookups

ObjectRef World::find(std::string_view tag) const {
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

void World::removeFromTagIndex(SceneObject& object) {
    auto it = tagIndex_.find(object.tag());
    if (it == tagIndex_.end()) return;
    std::erase(it->second, object.ref().id());
}

// ---------------------------------------------------------------------------------------
// Objects and components

SceneObject& World::newObject(std::string objectName, std::string tag) {
    ObjectId id = tableWriter_.allocate(nullptr);
    auto object =
        std::make_unique<SceneObject>(*this, ObjectRef(&table_, id), std::move(objectName), std::move(tag));
    SceneObject& ref = *object;
    if (owned_.size() <= id.index) owned_.resize(id.index + 1);
    owned_[id.index] = std::move(object);
    tableWriter_.bind(id, &ref);
    order_.push_back(id);
    return ref;
}

SceneObject& World::createObject(std::string objectName, std::string tag, SceneObject* parent, bool active) {
    SceneObject& object = newObject(std::move(objectName), std::move(tag));
    object.activeSelf_ = active;
    if (parent) {
        object.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&object.transform_);
    }
    place(object);
    return object;
}

void World::attach(SceneObject& object, Component& component) {
    assert(services_ && "World::setServices must be called before components are added");
    component.object_ = &object;
    component.services_ = services_;
}

Component& World::adopt(SceneObject& object, std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.liveIndex_ = static_cast<std::uint32_t>(live_.size());
    live_.push_back(&ref);
    object.components_.push_back(std::move(component));
    if (object.activeInHierarchy_) {
        ref.created_ = true;
        ref.onCreate();
        if (ref.enabled_ && object.activeInHierarchy_) enableComponent(ref);
    }
    return ref;
}

Component& World::addComponent(SceneObject& object, std::unique_ptr<Component> component) {
    attach(object, *component);
    return adopt(object, std::move(component));
}

void World::place(SceneObject& object) {
    object.placed_ = true;
    refreshHierarchy(object);
}

void World::setActive(SceneObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    refreshHierarchy(object);
}

void World::refreshHierarchy(SceneObject& object) {
    const Transform* parent = object.transform_.parent_;
    const bool parentActive = !parent || parent->owner_->activeInHierarchy_;
    const bool active = object.placed_ && !object.pendingDestroy_ && object.activeSelf_ && parentActive;
    if (active != object.activeInHierarchy_) {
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

void World::enableComponent(Component& c) {
    if (c.enabledNotified_) return;
    c.enabledNotified_ = true;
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
    if (!c.object_->activeInHierarchy_ || !c.created_) return;
    if (enabled)
        enableComponent(c);
    else
        disableComponent(c);
}

void World::setParent(Transform& child, Transform* parent) {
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

void World::retag(SceneObject& object, std::string tag) {
    if (object.activeInHierarchy_) removeFromTagIndex(object);
    object.tag_ = std::move(tag);
    if (object.activeInHierarchy_) addToTagIndex(object);
}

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

// ---------------------------------------------------------------------------------------
// Blueprints and spawning

FieldValue World::resolve(const ValueSource& source, const FieldSpec& declaration,
                          const std::vector<SceneObject*>& created) {
    const bool wantsComponent = declaration.kind == FieldKind::Component;
    if (const auto* literal = std::get_if<FieldValue>(&source)) return *literal;
    if (const auto* link = std::get_if<NodeLink>(&source)) {
        SceneObject* target = created.at(static_cast<std::size_t>(link->node));
        if (wantsComponent) return target;
        return target->ref();
    }
    if (const auto* external = std::get_if<ExternalLink>(&source)) {
        if (wantsComponent) return external->object.get();
        return external->object;
    }
    return makeBinding(std::get<BindingBlueprint>(source), created);
}

HandlerBinding World::makeBinding(const BindingBlueprint& binding, const std::vector<SceneObject*>& created) {
    SceneObject* target = nullptr;
    if (const auto* link = std::get_if<NodeLink>(&binding.target))
        target = created.at(static_cast<std::size_t>(link->node));
    else
        target = std::get<ExternalLink>(binding.target).object.get();
    if (!target || !binding.component || !binding.handler) return {};
    Component* component = nullptr;
    for (const auto& c : target->components_) {
        if (binding.component->matches(*c)) {
            component = c.get();
            break;
        }
    }
    if (!component) return {};
    ObjectRef alive = target->ref();
    const HandlerSpec* handler = binding.handler;
    return HandlerBinding(
        [alive, component, handler](const HandlerArgument& argument) {
            // The bound component goes with its object; a binding to a destroyed one does nothing.
            if (!alive) return;
            handler->call(*component, argument);
        },
        binding.argument);
}

std::vector<ObjectRef> World::instantiate(const std::vector<NodeBlueprint>& nodes,
                                          const std::optional<Placement>& rootPlacement, bool cloneNames,
                                          const BeforePlacement& beforePlacement) {
    std::vector<SceneObject*> created;
    created.reserve(nodes.size());
    std::vector<ObjectRef> roots;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const NodeBlueprint& node = nodes[i];
        const bool root = node.parent < 0;
        SceneObject& object = newObject(root && cloneNames ? node.name + "(Clone)" : node.name, node.tag);
        object.activeSelf_ = node.active;
        Transform& t = object.transform_;
        t.localScale_ = node.scale;
        if (root && rootPlacement) {
            t.localPosition_ = rootPlacement->position;
            t.localRotation_ = rootPlacement->rotation;
        } else {
            t.localPosition_ = node.position;
            t.localRotation_ = node.rotation;
        }
        if (!root) {
            Transform& parent = created.at(static_cast<std::size_t>(node.parent))->transform_;
            t.parent_ = &parent;
            parent.children_.push_back(&t);
        } else {
            roots.push_back(object.ref());
        }
        for (const ComponentBlueprint& blueprint : node.components) {
            std::unique_ptr<Component> component = blueprint.schema->create();
            attach(object, *component);
            component->enabled_ = blueprint.enabled;
            object.components_.push_back(std::move(component));
        }
        created.push_back(&object);
    }

    // Fields next, once every object they may point at exists.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SceneObject& object = *created[i];
        for (std::size_t j = 0; j < nodes[i].components.size(); ++j) {
            Component& component = *object.components_[j];
            for (const FieldBlueprint& field : nodes[i].components[j].fields) {
                std::vector<FieldValue> values;
                values.reserve(field.values.size());
                for (const ValueSource& source : field.values)
                    values.push_back(resolve(source, *field.declaration, created));
                std::vector<const FieldValue*> pointers;
                for (const FieldValue& v : values)
                    pointers.push_back(&v);
                if (pointers.empty() && !field.declaration->list) continue;
                if (!field.declaration->assign(component, pointers)) {
                    log_.error(fmt::format(
                        "Field \"{}\" of {} on \"{}\" names an object without the component it needs.",
                        field.declaration->name, nodes[i].components[j].schema->name, object.name()));
                }
            }
            component.liveIndex_ = static_cast<std::uint32_t>(live_.size());
            live_.push_back(&component);
        }
    }

    if (beforePlacement) {
        std::vector<ObjectRef> refs;
        refs.reserve(created.size());
        for (SceneObject* object : created)
            refs.push_back(object->ref());
        beforePlacement(refs);
    }

    for (SceneObject* object : created)
        object->placed_ = true;
    for (const ObjectRef& root : roots)
        if (SceneObject* object = root.get()) refreshHierarchy(*object);
    return roots;
}

ObjectRef World::spawn(const TemplateRef& objectTemplate, Vec3 position, Quat rotation) {
    if (!objectTemplate || objectTemplate->nodes.empty()) {
        log_.error("spawn: the template is empty or missing; check the scene file's template reference.");
        return {};
    }
    auto roots = instantiate(objectTemplate->nodes, Placement{position, rotation}, true);
    return roots.empty() ? ObjectRef{} : roots.front();
}

// ---------------------------------------------------------------------------------------
// Destruction

void World::destroy(ObjectRef ref, float delaySeconds) {
    SceneObject* object = ref.get();
    if (!object) return;
    if (delaySeconds > 0) {
        timedDestroys_.push_back({ref.id(), clock_.time() + delaySeconds});
        return;
    }
    if (object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    destroyQueue_.push_back(ref.id());
}

void World::destroyTree(SceneObject& root) {
    // Collect first: hooks below may create or destroy other objects.
    std::vector<SceneObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->transform_.children_)
            tree.push_back(child->owner_);

    for (SceneObject* object : tree) {
        object->pendingDestroy_ = true;
        if (object->activeInHierarchy_) {
            object->activeInHierarchy_ = false;
            removeFromTagIndex(*object);
            for (auto& c : object->components_)
                disableComponent(*c);
        }
    }
    for (SceneObject* object : tree) {
        for (auto& c : object->components_) {
            services_->scheduler.stopOwnedBy(*c);
            services_->scheduler.cancelCallsOwnedBy(*c);
            if (c->created_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->onDestroy();
            }
        }
    }
    if (Transform* parent = root.transform_.parent_) std::erase(parent->children_, &root.transform_);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        SceneObject* object = *it;
        for (auto& c : object->components_) {
            live_[c->liveIndex_] = nullptr;
            std::erase(pendingStarts_, c.get());
            // Sequences started by the destroy hooks themselves.
            services_->scheduler.stopOwnedBy(*c);
            services_->scheduler.cancelCallsOwnedBy(*c);
        }
        ObjectId id = object->ref().id();
        tableWriter_.release(id);
        owned_[id.index].reset();
    }
}

void World::flushDestroys() {
    if (flushing_) return;
    flushing_ = true;
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (SceneObject* object = table_.resolve(destroyQueue_[i])) destroyTree(*object);
    }
    destroyQueue_.clear();
    flushing_ = false;
}

void World::endFrame() {
    const double now = clock_.time();
    for (const TimedDestroy& timed : timedDestroys_)
        if (timed.due <= now) destroy(ObjectRef(&table_, timed.object), 0);
    std::erase_if(timedDestroys_,
                  [&](const TimedDestroy& t) { return t.due <= now || !table_.resolve(t.object); });
    flushDestroys();

    for (auto& pending : backgroundLoads_) {
        if (pending->finished) continue;
        if (!pending->done && clock_.frameCount() > pending->askedInFrame) pending->done = true;
        if (pending->done && pending->allowActivation() && !pendingLoad_) {
            pending->finished = true;
            pendingLoad_ = pending->sceneName;
        }
    }
    std::erase_if(backgroundLoads_, [](const auto& p) { return p->finished; });

    if (pendingLoad_) {
        std::string next = std::move(*pendingLoad_);
        pendingLoad_.reset();
        performLoad(next);
    }

    std::erase(live_, nullptr);
    for (std::size_t i = 0; i < live_.size(); ++i)
        live_[i]->liveIndex_ = static_cast<std::uint32_t>(i);
    std::erase_if(order_, [&](ObjectId id) { return table_.resolve(id) == nullptr; });
}

std::vector<ObjectId> World::rootIds(bool includeSurvivors) const {
    std::vector<ObjectId> roots;
    for (ObjectId id : order_) {
        SceneObject* object = table_.resolve(id);
        if (object && !object->transform_.parent_ && (includeSurvivors || !object->keepAcrossLoads_))
            roots.push_back(id);
    }
    return roots;
}

void World::shutdown() {
    if (!services_) return;
    pendingLoad_.reset();
    // Resolve each root afresh: destroying one may destroy others from its hooks.
    for (ObjectId id : rootIds(true))
        if (SceneObject* object = table_.resolve(id)) destroyTree(*object);
    flushDestroys();
    destroyQueue_.clear();
    timedDestroys_.clear();
    services_->scheduler.sweep();
    services_ = nullptr;  // the services may go before the world does
}

// ---------------------------------------------------------------------------------------
// Scene loading

void World::load(std::string_view sceneName) {
    if (!library_ || library_->buildIndex(sceneName) < 0) {
        log_.error(
            fmt::format("Scene \"{}\" is not in the build list; staying in \"{}\".", sceneName, sceneName_));
        return;
    }
    pendingLoad_ = std::string(sceneName);
}

void World::load(int index) {
    std::optional<std::string> sceneName = library_ ? library_->sceneName(index) : std::nullopt;
    if (!sceneName) {
        log_.error(fmt::format("No scene at build position {}; staying in \"{}\".", index, sceneName_));
        return;
    }
    pendingLoad_ = *sceneName;
}

std::shared_ptr<BackgroundLoad> World::loadInBackground(std::string_view sceneName) {
    auto pending = std::make_shared<PendingBackgroundLoad>(std::string(sceneName), clock_.frameCount());
    if (!library_ || library_->buildIndex(sceneName) < 0) {
        log_.error(fmt::format("Scene \"{}\" is not in the build list; the background load does nothing.",
                               sceneName));
        pending->finished = true;
        return pending;
    }
    backgroundLoads_.push_back(pending);
    return pending;
}

void World::keepAcrossLoads(ObjectRef ref) {
    SceneObject* object = ref.get();
    if (!object) return;
    if (object->transform_.parent_) {
        log_.warning(fmt::format("\"{}\" is not a root object; keeping its root across loads instead.",
                                 object->name()));
        while (object->transform_.parent_)
            object = object->transform_.parent_->owner_;
    }
    object->keepAcrossLoads_ = true;
}

bool World::loadNow(std::string_view sceneName) {
    if (!library_ || library_->buildIndex(sceneName) < 0) {
        log_.error(fmt::format("Scene \"{}\" is not in the build list.", sceneName));
        return false;
    }
    performLoad(std::string(sceneName));
    return sceneName_ == sceneName;
}

void World::performLoad(const std::string& sceneName) {
    // Every object of the old scene goes, but the ones marked to survive.
    for (ObjectId id : rootIds(false))
        if (SceneObject* object = table_.resolve(id)) destroyTree(*object);
    flushDestroys();
    timedDestroys_.clear();

    const std::string previous = sceneName_;
    sceneName_ = sceneName;
    buildIndex_ = library_->buildIndex(sceneName);
    if (std::optional<std::string> error = library_->build(sceneName, *this)) {
        log_.error(fmt::format("Loading scene \"{}\" failed: {}", sceneName, *error));
    }
    loads_.push_back(sceneName);

    const int index = buildIndex_;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->created_ && !c->destroyed_) c->onSceneLoaded(index);
    }
}

// ---------------------------------------------------------------------------------------
// Steps

template <class Hook>
void World::walk(Hook hook) {
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        hook(*c);
    }
}

void World::runStartSteps() {
    // Start steps may enable further components; those start in this same flush.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->onStart();
    }
    pendingStarts_.clear();
}

void World::runPhysicsSteps() {
    walk([](Component& c) { c.onPhysicsStep(); });
}

void World::runFrameSteps() {
    walk([](Component& c) { c.onFrame(); });
}

void World::runLateFrameSteps() {
    walk([](Component& c) { c.onLateFrame(); });
}

void World::deliverContacts2D(const std::vector<ContactPair>& contacts) {
    for (const ContactPair& pair : contacts) {
        SceneObject* a = pair.a.get();
        SceneObject* b = pair.b.get();
        // An object hidden or destroyed since the step took no part in it, nor did a collider
        // disabled since (its object may still be active).
        if (!a || !b || !a->activeInHierarchy() || !b->activeInHierarchy()) continue;
        const bool fromPhysics = pair.membershipA != 0 || pair.membershipB != 0;
        if (fromPhysics && !services_->physics.collidersPresent(pair)) continue;
        // Both halves are delivered even if the first one hides the other object.
        for (std::size_t i = 0; i < a->components_.size() && pair.b.get(); ++i)
            a->components_[i]->onTriggerContact2D(*b);
        for (std::size_t i = 0; i < b->components_.size() && pair.a.get(); ++i)
            b->components_[i]->onTriggerContact2D(*a);
    }
}

void World::sendContact3D(SceneObject& a, SceneObject& b) {
    for (std::size_t i = 0; i < a.components_.size(); ++i)
        a.components_[i]->onTriggerContact3D(b);
    for (std::size_t i = 0; i < b.components_.size(); ++i)
        b.components_[i]->onTriggerContact3D(a);
}

void World::sendPointerEvent(SceneObject& object, PointerEvent event) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.isActiveAndEnabled()) continue;
        switch (event) {
            case PointerEvent::Enter:
                c.onPointerEnter();
                break;
            case PointerEvent::Exit:
                c.onPointerExit();
                break;
            case PointerEvent::Click:
                c.onPointerClick();
                break;
            case PointerEvent::DragBegin:
                c.onPointerDragBegin();
                break;
            case PointerEvent::DragEnd:
                c.onPointerDragEnd();
                break;
        }
    }
}

}  // namespace orbivore::engine
