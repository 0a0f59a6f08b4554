// Building blueprints into scene objects, and spawning templates.
#include "engine/world/engine_access.h"
#include "engine/world/world.h"

#include <fmt/format.h>

#include "engine/engine_services.h"

namespace orbivore::engine {

// ---------------------------------------------------------------------------------------
// Blueprints and spawning

FieldValue World::resolve(const ValueSource& source, const FieldSpec& declaration,
                          const std::vector<SceneObject*>& created) {
    // A component field is given the object itself, in which assign has to find the component;
    // other links are given a handle.
    const bool wantsComponent = declaration.kind == FieldKind::Component;
    if (const auto* literal = std::get_if<FieldValue>(&source)) return *literal;
    if (const auto* link = std::get_if<NodeLink>(&source)) {
        // The link is an index into this batch of nodes. at() throws when it is out of range, also
        // for a negative one, which the cast turns into a huge number.
        SceneObject* target = created.at(static_cast<std::size_t>(link->node));
        if (wantsComponent) return target;
        return target->ref();
    }
    if (const auto* external = std::get_if<ExternalLink>(&source)) {
        // Null when the linked object is gone.
        if (wantsComponent) return external->object.get();
        return external->object;
    }
    return makeBinding(std::get<BindingBlueprint>(source), created);
}

// Gives an empty binding when the target, the component type, the handler or a matching component
// is missing.
HandlerBinding World::makeBinding(const BindingBlueprint& binding, const std::vector<SceneObject*>& created) {
    SceneObject* target = nullptr;
    if (const auto* link = std::get_if<NodeLink>(&binding.target))
        target = created.at(static_cast<std::size_t>(link->node));
    else
        target = std::get<ExternalLink>(binding.target).object.get();
    if (!target || !binding.component || !binding.handler) return {};
    Component* component = nullptr;
    // With several components of the type on the object, the first in its list is bound.
    for (const auto& c : access::components(*target)) {
        if (binding.component->matches(*c)) {
            component = c.get();
            break;
        }
    }
    if (!component) return {};
    ObjectRef alive = target->ref();
    // The binding keeps this bare pointer, so the handler's description must outlive it. The
    // component pointer is guarded by the handle instead.
    const HandlerSpec* handler = binding.handler;
    return HandlerBinding(
        [alive, component, handler](const HandlerArgument& argument) {
            // The bound component goes with its object; a binding to a destroyed one does nothing.
            if (!alive) return;
            handler->call(*component, argument);
        },
        binding.argument);
}

// Builds in stages: all objects with their components, then fields, then activation. Parents must
// stand before their children in nodes, because a parent is looked up among the objects created so
// far.
std::vector<ObjectRef> World::instantiate(const std::vector<NodeBlueprint>& nodes,
                                          const std::optional<Placement>& rootPlacement, bool cloneNames,
                                          const BeforePlacement& beforePlacement) {
    std::vector<SceneObject*> created;
    created.reserve(nodes.size());
    std::vector<ObjectRef> roots;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const NodeBlueprint& node = nodes[i];
        const bool root = node.parent < 0;
        // Only roots get the suffix: a root \"Enemy\" with a child \"Gun\" becomes
        // \"Enemy(Clone)\" with a child \"Gun\".
        SceneObject& object = newObject(root && cloneNames ? node.name + "(Clone)" : node.name, node.tag);
        // Written straight into the state; setActive would call the host for an object that is
        // only half built.
        access::state(object).activeSelf = node.active;
        Transform& t = object.transform();
        t.setLocalScale(node.scale);
        // The placement replaces position and rotation of every root, while the scale still comes
        // from the node.
        if (root && rootPlacement) {
            t.setLocalPosition(rootPlacement->position);
            t.setLocalRotation(rootPlacement->rotation);
        } else {
            t.setLocalPosition(node.position);
            t.setLocalRotation(node.rotation);
        }
        if (!root) {
            Transform& parent = created.at(static_cast<std::size_t>(node.parent))->transform();
            // The link is kept on both sides, parent pointer and child list; destroyTree relies on
            // the two agreeing.
            access::parent(t) = &parent;
            access::children(parent).push_back(&t);
        } else {
            roots.push_back(object.ref());
        }
        for (const ComponentBlueprint& blueprint : node.components) {
            std::unique_ptr<Component> component = blueprint.schema->create();
            attach(object, *component);
            access::state(*component).walkedSteps = blueprint.schema->walkedSteps;
            access::state(*component).enabled = blueprint.enabled;
            // Components stay in blueprint order, because the field pass below pairs component j
            // with blueprint j.
            access::components(object).push_back(std::move(component));
        }
        created.push_back(&object);
    }

    // Fields next, once every object they may point at exists.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SceneObject& object = *created[i];
        for (std::size_t j = 0; j < nodes[i].components.size(); ++j) {
            Component& component = *access::components(object)[j];
            for (const FieldBlueprint& field : nodes[i].components[j].fields) {
                std::vector<FieldValue> values;
                values.reserve(field.values.size());
                for (const ValueSource& source : field.values)
                    values.push_back(resolve(source, *field.declaration, created));
                // Pointers are taken only once values is complete, and they hold only until this
                // field has been assigned.
                std::vector<const FieldValue*> pointers;
                for (const FieldValue& v : values)
                    pointers.push_back(&v);
                // A single field without a value keeps what the component was created with; a list
                // field is still assigned, with no elements.
                if (pointers.empty() && !field.declaration->list) continue;
                // A failed assignment is logged and the remaining fields and objects are still
                // built.
                if (!field.declaration->assign(component, pointers)) {
                    log_.error(fmt::format(
                        "Field \"{}\" of {} on \"{}\" names an object without the component it needs.",
                        field.declaration->name, nodes[i].components[j].schema->name, object.name()));
                }
            }
            addToWalks(component);
        }
    }

    // The callback gets handles to all created objects in node order, with fields set but before
    // they are marked placed.
    if (beforePlacement) {
        std::vector<ObjectRef> refs;
        refs.reserve(created.size());
        for (SceneObject* object : created)
            refs.push_back(object->ref());
        beforePlacement(refs);
    }

    // All objects are marked before the first root is refreshed. Roots are then reached through
    // handles, as refreshing one may destroy another.
    for (SceneObject* object : created)
        access::state(*object).placed = true;
    for (const ObjectRef& root : roots)
        if (SceneObject* object = root.get()) refreshHierarchy(*object);
    return roots;
}

// Returns the first root only, though every root in the template is built at the given place.
ObjectRef World::spawn(const TemplateRef& objectTemplate, Vec3 position, Quat rotation) {
    if (!objectTemplate || objectTemplate->nodes.empty()) {
        log_.error("spawn: the template is empty or missing; check the scene file's template reference.");
        return {};
    }
    auto roots = instantiate(objectTemplate->nodes, Placement{position, rotation}, true);
    return roots.empty() ? ObjectRef{} : roots.front();
}

ObjectRef World::spawnAsPlaced(const TemplateRef& objectTemplate) {
    // An empty template also goes through spawn, which logs the error and returns an empty handle.
    if (!objectTemplate || objectTemplate->nodes.empty()) return spawn(objectTemplate, {0, 0, 0});
    // The first node counts as the root: if it was saved at (1, 2, 3), the copy appears at (1, 2,
    // 3) with the saved rotation.
    const NodeBlueprint& root = objectTemplate->nodes.front();
    return spawn(objectTemplate, root.position, root.rotation);
}

}  // namespace orbivore::engine
