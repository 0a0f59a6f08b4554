#pragma once
// Blueprints: the parsed form of scene files and object templates, from which the world
// builds scene objects. A scene is a list of nodes built once; a template is a list of
// nodes (node 0 its root) built again at every spawn. References between nodes of the same
// blueprint are node links, so a spawned copy's references to itself or its own children
// point at the copy's objects; references out of a template are external links resolved
// when the scene that holds the template is built.

#include <string>
#include <variant>
#include <vector>

#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/schema.h"

namespace orbivore {

// An object of the same blueprint, by node index.
struct NodeLink {
    int node = -1;
};

// A scene object outside the template.
struct ExternalLink {
    std::string name;
    ObjectRef object;
};

using ObjectTarget = std::variant<NodeLink, ExternalLink>;

struct BindingBlueprint {
    ObjectTarget target;
    const ComponentSchema* component = nullptr;
    const HandlerSpec* handler = nullptr;
    HandlerArgument argument;
};

using ValueSource = std::variant<FieldValue, NodeLink, ExternalLink, BindingBlueprint>;

struct FieldBlueprint {
    const FieldSpec* declaration = nullptr;
    std::vector<ValueSource> values;  // one for a plain field, any number for a list
};

struct ComponentBlueprint {
    const ComponentSchema* schema = nullptr;
    bool enabled = true;
    std::vector<FieldBlueprint> fields;
};

struct NodeBlueprint {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    int parent = -1;  // node index, or -1 for a root
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    std::vector<ComponentBlueprint> components;
};

class ObjectTemplate {
public:
    std::string name;
    std::vector<NodeBlueprint> nodes;  // node 0 is the root; parents come before children
};

}  // namespace orbivore
