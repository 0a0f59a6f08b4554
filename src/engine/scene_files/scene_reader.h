#pragma once
// The reader of one scene file, shared by the files that implement it: the objects and
// templates (scene_files_reader.cpp) and the field values, references and bindings
// (scene_files_references.cpp). Internal to the scene files.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/scene_files/file_reader.h"

namespace orbivore::engine::scene_files {

using NameIndex = std::map<std::string, std::vector<int>, std::less<>>;
using Materials = std::map<std::string, MaterialRef, std::less<>>;
using ComponentTest = std::function<bool(const Component&)>;

inline const std::vector<std::string> kSceneKeys{"objects", "templates", "materials"};
inline const std::vector<std::string> kTemplateFileKeys{"object", "materials"};
inline const std::vector<std::string> kObjectKeys{"name",     "tag",   "active",     "position",
                                                  "rotation", "scale", "components", "children"};
inline const std::vector<std::string> kBindingKeys{"object", "component", "handler", "argument"};
inline const std::vector<std::string> kMaterialKeys{"shader", "properties", "textureOffset"};

inline bool isOneOf(std::string_view key, const std::vector<std::string>& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

inline std::vector<std::string> namesOf(const NameIndex& index) {
    std::vector<std::string> names;
    for (const auto& [name, nodes] : index)
        names.push_back(name);
    return names;
}

// Template names become file names: nothing that could leave the template folder.
inline bool isFileName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Where a problem is, for the message: the file, then the object, component and field.
struct Place {
    Place(std::string inFile, std::string inObject = {}, std::string inComponent = {})
        : file(std::move(inFile)), object(std::move(inObject)), component(std::move(inComponent)) {}

    std::string file;
    std::string object;
    std::string component;
    std::string field;

    Place at(std::string fieldName) const {
        Place place = *this;
        place.field = std::move(fieldName);
        return place;
    }
    std::string text() const {
        std::string out = file;
        char separator = ':';
        if (!object.empty()) {
            out += fmt::format("{} object \"{}\"", separator, object);
            separator = ',';
        }
        if (!component.empty()) {
            out += fmt::format("{} component \"{}\"", separator, component);
            separator = ',';
        }
        if (!field.empty()) out += fmt::format("{} field \"{}\"", separator, field);
        return out;
    }
};

// One list of nodes being read: the scene's objects, or one template's.
struct Part {
    std::string label;  // "scene \"Game\"" or "template \"Orb\""
    std::string file;   // as messages show it
    std::vector<NodeBlueprint>* nodes = nullptr;
    std::vector<std::string> paths;                    // per node: "Canvas/Play"
    std::vector<std::vector<const Json*>> components;  // per node: each component's JSON
    NameIndex names;
    const Materials* materials = nullptr;          // the file's own
    const Materials* fallbackMaterials = nullptr;  // the scene's, for a shared template
    bool isTemplate = false;
};

class SceneReader {
public:
    SceneReader(std::string name, const std::filesystem::path& file, SharedTemplates& shared,
                const Catalogues& catalogues)
        : name_(std::move(name)), file_(file.string()), shared_(shared), catalogues_(catalogues) {}

    Result<SceneBlueprint> read();

private:
    struct Target {
        ObjectTarget link;
        const NodeBlueprint* node = nullptr;
    };

    bool fail(const Place& place, std::string_view problem);
    bool readMaterials(const Json& section, const std::string& file, Materials& out);
    bool readObject(const Json& object, int parent, const std::string& parentPath, Part& part,
                    const std::string& defaultName);
    bool readComponents(const Json& list, const Place& place, NodeBlueprint& node,
                        std::vector<const Json*>& json);
    bool readFields(Part& part);
    bool readComponentFields(Part& part, std::size_t node, std::size_t component);
    std::optional<FieldBlueprint> readField(const FieldSpec& declaration, const Json& value, Part& part,
                                            const Place& place);
    std::optional<ValueSource> readValue(const FieldSpec& declaration, const Json& value, Part& part,
                                         const Place& place);
    std::optional<Target> resolveObject(const Json& value, const Part& part, const Place& place);
    std::optional<BindingBlueprint> readBinding(const Json& value, Part& part, const Place& place);
    std::shared_ptr<ObjectTemplate> templateNamed(const Json& value, const Place& place);
    std::shared_ptr<ObjectTemplate> sharedTemplate(const std::string& name, const Place& place);
    std::shared_ptr<ObjectTemplate> readTemplate(const std::string& name, const Json& object,
                                                 std::string file, const Materials& materials,
                                                 const Materials* fallback);
    bool carries(const NodeBlueprint& node, const ComponentTest& accepts);
    const Component& probe(const ComponentSchema& schema);
    std::string componentTypeName(const FieldSpec& declaration) const;

    std::string name_;
    std::string file_;
    SharedTemplates& shared_;
    const Catalogues& catalogues_;
    Json json_;
    SceneBlueprint blueprint_;
    Part scene_;
    Materials sceneMaterials_;
    const Json* sceneTemplates_ = nullptr;
    // One idle instance per component type, to ask whether an object's component is of
    // the type a field or binding needs. Never attached to a world.
    std::map<const ComponentSchema*, std::unique_ptr<Component>> probes_;
    std::optional<std::string> error_;
};

}  // namespace orbivore::engine::scene_files
