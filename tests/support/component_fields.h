#pragma once
// The scene-configured fields of a registered component, by name in the order the component
// describes them; none when nothing is registered under that name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/schema.h"

namespace orbivore::testing {

inline std::optional<std::vector<std::string>> sceneFields(const ComponentRegistry& registry,
                                                           std::string_view component) {
    const ComponentSchema* schema = registry.find(component);
    if (!schema) return std::nullopt;
    std::vector<std::string> names;
    for (const FieldSpec& field : schema->fields)
        names.push_back(field.name);
    return names;
}

}  // namespace orbivore::testing
