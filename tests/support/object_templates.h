#pragma once
// Object templates built in code, for tests that spawn: a one-object template with a name
// and a tag, optionally carrying components registered in the engine's registry.

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/world/blueprint.h"
#include "platform/schema.h"

namespace orbivore::testing {

// A registered component with some of its fields set, ready to go into a template.
inline ComponentBlueprint componentBlueprint(
    const ComponentRegistry& registry, std::string_view component,
    std::vector<std::pair<std::string_view, FieldValue>> fields = {}) {
    ComponentBlueprint blueprint;
    blueprint.schema = registry.find(component);
    assert(blueprint.schema && "register the component before building a template with it");
    for (auto& [name, value] : fields) {
        const auto* field = blueprint.schema->field(name);
        assert(field && "the component has no field of that name");
        blueprint.fields.push_back({field, {ValueSource{std::move(value)}}});
    }
    return blueprint;
}

inline TemplateRef objectTemplate(std::string name, std::string tag = "Untagged",
                                  std::vector<ComponentBlueprint> components = {}) {
    auto made = std::make_shared<ObjectTemplate>();
    made->name = name;
    NodeBlueprint root;
    root.name = std::move(name);
    root.tag = std::move(tag);
    root.components = std::move(components);
    made->nodes.push_back(std::move(root));
    return made;
}

}  // namespace orbivore::testing
