#pragma once
// The reader of one scene file, shared by the files that implement it: the objects and
// templates (file_reader.cpp) and the field values, references and bindings
// (references.cpp). Internal to the scene files.
//
// Every step returns a Result: the first problem found ends the reading, and its message
// goes back up unchanged. Nothing here recurses without a bound, whatever the file holds:
// objects nest at most kDeepestObject levels, and a template named by a field is read
// from a list after the part that names it, not from inside that field.

#include <algorithm>
#include <deque>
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

// How deep objects may nest through "children"; a root object is level 1.
inline constexpr int kDeepestObject = 64;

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

// Where a problem is, for the message: the file, then the object, component and field, and
// which element of a list field. A place is made for every value read and spelled out only
// when one is wrong, so it names what the reader holds (the file's name, the object's
// path, the JSON's keys) rather than copying it: it lives no longer than the step that
// made it.
struct Place {
    Place(std::string_view inFile, std::string_view inObject = {}, std::string_view inComponent = {})
        : file(inFile), object(inObject), component(inComponent) {}

    std::string_view file;
    std::string_view object;
    std::string_view component;
    std::string_view field;
    std::optional<std::size_t> element;  // of the list `field`, as "field[element]"

    Place at(std::string_view fieldName) const {
        Place place = *this;
        place.field = fieldName;
        place.element.reset();
        return place;
    }
    Place atElement(std::size_t index) const {
        Place place = *this;
        place.element = index;
        return place;
    }
    std::string text() const {
        std::string out(file);
        char separator = ':';
        if (!object.empty()) {
            out += fmt::format("{} object \"{}\"", separator, object);
            separator = ',';
        }
        if (!component.empty()) {
            out += fmt::format("{} component \"{}\"", separator, component);
            separator = ',';
        }
        if (element)
            out += fmt::format("{} field \"{}[{}]\"", separator, field, *element);
        else if (!field.empty())
            out += fmt::format("{} field \"{}\"", separator, field);
        return out;
    }
};

// The problem at `place` as a message: `file: object "Orb", field "radius": problem.`
inline Error fail(const Place& place, std::string_view problem) {
    std::string message = fmt::format("{}: {}", place.text(), problem);
    if (message.back() != '.' && message.back() != '?') message.push_back('.');
    return Error{std::move(message)};
}

// One list of nodes being read: the scene's objects, or one template's.
struct Part {
    std::string label;  // "scene \"Game\"" or "template \"Orb\""
    std::string file;   // as messages show it
    std::vector<NodeBlueprint>* nodes = nullptr;
    std::vector<std::string> paths;                    // per node: "Canvas/Play"
    std::vector<std::vector<const Json*>> components;  // per node: each component's JSON
    std::vector<Mat4> placements;                      // per node: its local-to-world matrix
    std::vector<Vec3> worldScales;                     // per node: its scale in the world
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
    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    Result<SceneBlueprint> read();

private:
    struct Target {
        ObjectTarget link;
        const NodeBlueprint* node = nullptr;
    };
    // A template that a field named, listed with an empty node list until its turn comes.
    struct PendingTemplate {
        std::shared_ptr<ObjectTemplate> listed;
        const Json* object = nullptr;
        std::string file;
        const Materials* materials = nullptr;
        const Materials* fallbackMaterials = nullptr;
    };

    Result<void> readSceneFile();
    Result<void> readMaterials(const Json& section, const std::string& file, Materials& out);
    Result<void> readObject(const Json& object, int parent, const std::string& parentPath, int depth,
                            Part& part, const std::string& defaultName);
    Result<void> readComponents(const Json& list, const Place& place, NodeBlueprint& node,
                                std::vector<const Json*>& json);
    // Refuses an object whose place or scale in the world, under its parents, no float holds.
    Result<void> placeInWorld(const NodeBlueprint& node, const Place& place, Part& part);
    Result<void> readFields(Part& part);
    Result<void> readComponentFields(Part& part, std::size_t node, std::size_t component);
    Result<FieldBlueprint> readField(const FieldSpec& declaration, const Json& value, Part& part,
                                     const Place& place);
    Result<ValueSource> readValue(const FieldSpec& declaration, const Json& value, Part& part,
                                  const Place& place);
    Result<Target> resolveObject(const Json& value, const Part& part, const Place& place);
    Result<BindingBlueprint> readBinding(const Json& value, Part& part, const Place& place);
    Result<std::shared_ptr<ObjectTemplate>> templateNamed(const Json& value, const Place& place);
    Result<std::shared_ptr<ObjectTemplate>> templateCalled(const std::string& name, const Place& place);
    Result<std::shared_ptr<ObjectTemplate>> sharedTemplate(const std::string& name, const Place& place);
    std::shared_ptr<ObjectTemplate> listTemplate(const std::string& name, const Json& object,
                                                 std::string file, const Materials& materials,
                                                 const Materials* fallback);
    Result<void> readPendingTemplates();
    Result<void> readTemplate(const PendingTemplate& pending);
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
    std::deque<PendingTemplate> pending_;
    // The own materials of each shared template file, kept until its objects are read.
    std::deque<Materials> templateMaterials_;
    // One idle instance per component type, to ask whether an object's component is of
    // the type a field or binding needs. Never attached to a world.
    std::map<const ComponentSchema*, std::unique_ptr<Component>> probes_;
};

}  // namespace orbivore::engine::scene_files
