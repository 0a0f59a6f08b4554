/*
 * Turns a scene's JSON file into a SceneBlueprint, or into an error that names the file and the
 * place in it. Each part, the scene itself or one template, is read in two steps: readObject walks
 * the object tree and records nodes, names and pointers to component JSON, then readFields fills
 * the components once the part's objects are known. Templates are listed when first named and read
 * later from a queue, which lets them refer to each other. Much is pointed at and not copied, so
 * the parsed JSON has to stay put until the queue is empty. SharedTemplates keeps parsed template
 * files for use by several scenes.
 */
#include "engine/scene_files/file_reader.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/host/whole_file.h"
#include "engine/scene_files/scene_reader.h"
#include "engine/scene_files/values.h"
#include "engine/scene_files/well_formed_json.h"

namespace orbivore::engine::scene_files {

// Good for one call: on success the blueprint is moved out of the reader.
Result<SceneBlueprint> SceneReader::read() {
    Result<void> outcome = guarded(file_, [this] { return readSceneFile(); });
    if (!outcome) {
        // What was read of a refused scene goes; its templates may hold themselves.
        emptyTemplates(blueprint_);
        return std::move(outcome).takeError();
    }
    return std::move(blueprint_);
}

Result<void> SceneReader::readSceneFile() {
    // Kept in a member because component entries and pending templates point into it. Replacing or
    // changing json_ before readPendingTemplates is done would leave those pointers dangling.
    json_ = TRY(readJsonFile(file_));
    const Place place{file_};
    if (!json_.is_object())
        return fail(place, fmt::format("expected an object with \"objects\" (and perhaps \"templates\" and "
                                       "\"materials\"), got {}",
                                       describe(json_)));
    // Unknown sections are refused, so a misspelt "object" is reported instead of giving an empty
    // scene.
    for (const auto& [key, value] : json_.items()) {
        if (!isOneOf(key, kSceneKeys))
            return fail(place, fmt::format("unknown section \"{}\"; a scene has: {}.{}", key,
                                           listed(kSceneKeys), suggestion(key, kSceneKeys)));
    }

    blueprint_.name = name_;
    scene_.label = fmt::format("scene \"{}\"", name_);
    scene_.file = file_;
    // scene_ writes straight into the blueprint, so the blueprint must not be moved until reading
    // is over.
    scene_.nodes = &blueprint_.nodes;
    scene_.materials = &sceneMaterials_;

    // Read ahead of the fields, so that the materials are there by name when readFields runs.
    if (json_.contains("materials")) TRY(readMaterials(json_["materials"], file_, sceneMaterials_));
    if (json_.contains("templates")) {
        // Remembered before any field is read, since templateCalled looks here before it turns to
        // the shared folder.
        sceneTemplates_ = &json_["templates"];
        if (!sceneTemplates_->is_object())
            return fail(place, fmt::format("\"templates\" must map template names to objects, got {}",
                                           describe(*sceneTemplates_)));
    }
    if (json_.contains("objects")) {
        const Json& objects = json_["objects"];
        if (!objects.is_array())
            return fail(place,
                        fmt::format("\"objects\" must be a list of objects, got {}", describe(objects)));
        // Top objects have parent -1, an empty path and level 1. The empty default name means each
        // must carry its own.
        for (const Json& object : objects)
            TRY(readObject(object, -1, "", 1, scene_, ""));
    }
    // Runs after the whole tree is in, so objects further down the file are already in
    // scene_.names.
    TRY(readFields(scene_));
    // The scene's own templates are checked even when nothing names them yet.
    if (sceneTemplates_) {
        // Names that a field has already listed are found again and not queued twice.
        for (const auto& [templateName, object] : sceneTemplates_->items())
            TRY(templateCalled(templateName, place));
    }
    return readPendingTemplates();
}

namespace {

Result<void> readProperties(const Json& properties, Material& material, const Place& place,
                            std::string_view where) {
    // Needs a material with a shader; readMaterials refuses an unknown shader before it comes
    // here.
    const Shader& shader = *material.shader();
    for (const auto& [property, value] : properties.items()) {
        // The shader's own list decides what is accepted: for "Sprite/Flat" that is "_Color" and
        // nothing else.
        if (!isOneOf(property, shader.properties))
            return fail(place, fmt::format("{}, property \"{}\": the shader \"{}\" has no such property; it "
                                           "has: {}.{}",
                                           where, property, shader.name, listed(shader.properties),
                                           suggestion(property, shader.properties)));
        Result<MaterialValue> read = readMaterialValue(value);
        if (!read) return fail(place, fmt::format("{}, property \"{}\": {}", where, property, read.error()));
        // The extra capture gives the structured binding a plain name, since C++17 does not let a
        // lambda capture the binding itself.
        std::visit(
            [&, &name = property](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Whatever is neither a float nor a colour goes to setVector, so a new kind of
                // MaterialValue needs its own branch here.
                if constexpr (std::is_same_v<V, float>)
                    material.setFloat(name, v);
                else if constexpr (std::is_same_v<V, Color>)
                    material.setColor(name, v);
                else
                    material.setVector(name, v);
            },
            read.value());
    }
    return {};
}

}  // namespace

// Checks each entry in full before it is added to `out`, and stops at the first fault. It serves
// the scene's own section and that of each shared template file, which is why the file and the
// target map are passed in.
Result<void> SceneReader::readMaterials(const Json& section, const std::string& file, Materials& out) {
    const Place place{file};
    if (!section.is_object())
        return fail(place, fmt::format("\"materials\" must map material names to {{\"shader\": ..., "
                                       "\"properties\": {{...}}}}, got {}",
                                       describe(section)));
    for (const auto& [materialName, entry] : section.items()) {
        const std::string where = fmt::format("material \"{}\"", materialName);
        if (!entry.is_object() || !entry.contains("shader"))
            return fail(
                place, fmt::format("{}: expected {{\"shader\": ..., \"properties\": {{...}}}}, got {}", where,
                                   describe(entry)));
        for (const auto& [key, value] : entry.items())
            if (!isOneOf(key, kMaterialKeys))
                return fail(place, fmt::format("{}: unknown key \"{}\"; a material has: {}.", where, key,
                                               listed(kMaterialKeys)));
        Result<std::string> shaderName = readText(entry["shader"]);
        if (!shaderName) return fail(place, fmt::format("{}, \"shader\": {}", where, shaderName.error()));
        // The shader must be registered before the scene is read: a name not found here is an
        // error, not something looked up later.
        ShaderRef shader = catalogues_.rendering.findShader(shaderName.value());
        if (!shader)
            return fail(place, fmt::format("{}: no shader is named \"{}\"; check the name", where,
                                           shaderName.value()));
        auto material = std::make_shared<Material>(shader);
        if (entry.contains("textureOffset")) {
            Result<Vec2> offset = readVec2(entry["textureOffset"]);
            if (!offset) return fail(place, fmt::format("{}, \"textureOffset\": {}", where, offset.error()));
            material->textureOffset = offset.value();
        }
        // Pointed at, not copied: a copy of a deep value would recurse as deep.
        const Json* properties = entry.contains("properties") ? &entry["properties"] : nullptr;
        if (properties && !properties->is_object())
            return fail(place, fmt::format("{}: \"properties\" must map property names to values, got {}",
                                           where, describe(*properties)));
        if (properties) TRY(readProperties(*properties, *material, place, where));
        blueprint_.materials.push_back({material, material});
        // The map and the blueprint share one material object, so what finds it by name gets the
        // same one the blueprint holds.
        out[materialName] = material;
    }
    return {};
}

// Adds one object and then, by recursion, its children, so a parent's index is lower than its
// children's. A holding B and D, with C under B, gives A 0, B 1, C 2, D 3 with parents -1, 0, 1,
// 0. The part's nodes, paths, components, placements and worldScales all share this index, so each
// object must add one entry to each.
Result<void> SceneReader::readObject(const Json& object, int parent, const std::string& parentPath, int depth,
                                     Part& part, const std::string& defaultName) {
    // Where the object hangs, for a message only: most objects read have none.
    const auto under = [&] {
        return parentPath.empty() ? std::string("at the top") : "under \"" + parentPath + "\"";
    };
    if (!object.is_object())
        return fail({part.file}, fmt::format("an object {} is {}; expected {{\"name\": ..., ...}}", under(),
                                             describe(object)));
    NodeBlueprint node;
    node.parent = parent;
    if (object.contains("name")) {
        Result<std::string> name = readText(object["name"]);
        if (!name) return fail({part.file}, fmt::format("an object {}: \"name\": {}", under(), name.error()));
        if (name.value().empty())
            return fail({part.file}, fmt::format("an object {} has an empty \"name\"; give it one", under()));
        node.name = std::move(name).value();
    } else if (!defaultName.empty()) {
        // Just a template's top object arrives with a default: readTemplate passes the template's
        // name.
        node.name = defaultName;
    } else {
        return fail({part.file}, fmt::format("an object {} has no \"name\"; give every object one", under()));
    }
    const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    const Place place{part.file, path};

    for (const auto& [key, value] : object.items()) {
        if (!isOneOf(key, kObjectKeys))
            return fail(place.at(key), fmt::format("unknown key; an object has: {}.{}", listed(kObjectKeys),
                                                   suggestion(key, kObjectKeys)));
    }
    // Reads one optional key. A missing key leaves the blueprint's default alone; a bad value is
    // reported at that key.
    auto read = [&](const char* key, auto reader, auto& out) -> Result<void> {
        if (!object.contains(key)) return {};
        auto result = reader(object[key]);
        if (!result) return fail(place.at(key), result.error());
        out = std::move(result).value();
        return {};
    };
    TRY(read("tag", readText, node.tag));
    TRY(read("active", readBool, node.active));
    TRY(read("position", readVec3, node.position));
    TRY(read("rotation", readRotation, node.rotation));
    TRY(read("scale", readScale, node.scale));

    // Comes before the children, which multiply their own placement with this one.
    TRY(placeInWorld(node, place, part));

    std::vector<const Json*> componentJson;
    if (object.contains("components")) TRY(readComponents(object["components"], place, node, componentJson));

    const int index = static_cast<int>(part.nodes->size());
    // A list for each name, because several objects may share one. It is filled before the next
    // line moves the node, and its name with it, away.
    part.names[node.name].push_back(index);
    part.nodes->push_back(std::move(node));
    part.paths.push_back(path);
    part.components.push_back(std::move(componentJson));

    // Checked first, since operator[] on a const JSON object must not be given a missing key.
    if (!object.contains("children")) return {};
    const Json& children = object["children"];
    if (!children.is_array())
        return fail(place.at("children"),
                    fmt::format("expected a list of objects, got {}", describe(children)));
    // Bounds the recursion. An object at the deepest level is accepted, and so is an empty
    // "children" list on it; children below it are not.
    if (!children.empty() && depth >= kDeepestObject)
        return fail(place.at("children"),
                    fmt::format("objects nest at most {} levels deep and this one is at level {}; hang these "
                                "children higher up",
                                kDeepestObject, depth));
    // The parent is passed by index and not by reference, because adding children may move the
    // node list in memory.
    for (const Json& child : children)
        TRY(readObject(child, index, path, depth + 1, part, ""));
    return {};
}

namespace {

bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Looks at all 16 numbers. GLM indexes by column first, though the order makes no difference to
// the answer.
bool isFinite(const Mat4& m) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (!std::isfinite(m[column][row])) return false;
        }
    }
    return true;
}

std::string shown(Vec3 v) {
    return fmt::format("({:g}, {:g}, {:g})", v.x, v.y, v.z);
}

}  // namespace

// Works out where the object ends up in the world and refuses it if a number overflows. A child at
// x 3 with scale 0.5, under a parent at x 10 with scale 2, lands at x 16 with world scale 1.
Result<void> SceneReader::placeInWorld(const NodeBlueprint& node, const Place& place, Part& part) {
    // The same sums as the transforms make once the objects are placed, in floats, so what
    // passes here stays finite there.
    const bool root = node.parent < 0;
    // For a root, -1 becomes a huge index here; it goes unused because both lines below test root
    // first.
    const auto parent = static_cast<std::size_t>(node.parent);
    // Read from the right: scale first, then turn, then move.
    const Mat4 local = glm::translate(Mat4(1), node.position) * glm::mat4_cast(node.rotation) *
                       glm::scale(Mat4(1), node.scale);
    const Mat4 placement = root ? local : part.placements[parent] * local;
    const Vec3 worldScale = root ? node.scale : part.worldScales[parent] * node.scale;
    // Two nested scales of 1e30 are fine alone, but their product of 1e60 is past a float's limit
    // of about 3.4e38 and becomes infinite. Scale and position are tested ahead of the whole
    // matrix so that the message can point at the key at fault.
    if (!isFinite(worldScale)) {
        return fail(
            place.at("scale"),
            fmt::format("with the scales of the objects it hangs under, its scale in the world comes to "
                        "{}, beyond what a number holds; make it or theirs smaller",
                        shown(worldScale)));
    }
    const Vec3 worldPosition(placement[3]);
    if (!isFinite(worldPosition)) {
        return fail(
            place.at("position"),
            fmt::format("with the places, turns and scales of the objects it hangs under, its place in "
                        "the world comes to {}, beyond what a number holds; bring it nearer, or their "
                        "scales down",
                        shown(worldPosition)));
    }
    // Catches what the two checks above let through: a turned and scaled axis that overflows.
    if (!isFinite(placement)) {
        return fail(place.at("scale"),
                    fmt::format("turned and scaled with the objects it hangs under, its size in the world is "
                                "beyond what a number holds; make it or their scales smaller"));
    }
    // Stored after the checks, at the index that readObject is about to give the node.
    part.placements.push_back(placement);
    part.worldScales.push_back(worldScale);
    return {};
}

// Takes just the type and the enabled flag of each entry; the other keys wait for readFields.
// node.components and json run in step, so entry i of one belongs to entry i of the other, and the
// pointers lead into the scene's or template's parsed JSON.
Result<void> SceneReader::readComponents(const Json& list, const Place& place, NodeBlueprint& node,
                                         std::vector<const Json*>& json) {
    if (!list.is_array())
        return fail(place.at("components"),
                    fmt::format("expected a list of {{\"type\": ...}} objects, got {}", describe(list)));
    // Every scene's blueprints stay for the life of the game: held to size, not grown by doubling.
    node.components.reserve(list.size());
    json.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const Place here = place.at("components").atElement(i);
        if (!entry.is_object() || !entry.contains("type"))
            return fail(here,
                        fmt::format("expected {{\"type\": \"...\", fields...}}, got {}", describe(entry)));
        Result<std::string> type = readText(entry["type"]);
        if (!type) return fail(here.at("type"), type.error());
        ComponentBlueprint component;
        // No schema means the type was not registered before the scene was read.
        component.schema = catalogues_.registry.find(type.value());
        if (!component.schema) {
            // A copy, so the component's name shows up in this message and not in the place used
            // for later entries.
            Place at = place;
            at.component = type.value();
            return fail(at,
                        fmt::format("no component is registered under this name; check it or register the "
                                    "component.{}",
                                    suggestion(type.value(), catalogues_.registry.names())));
        }
        // Read here and not with the fields because it belongs to components of any type. Without
        // the key the blueprint's default stands.
        if (entry.contains("enabled")) {
            Result<bool> enabled = readBool(entry["enabled"]);
            if (!enabled) {
                Place at = place;
                at.component = component.schema->name;
                return fail(at.at("enabled"), enabled.error());
            }
            component.enabled = enabled.value();
        }
        node.components.push_back(std::move(component));
        json.push_back(&entry);
    }
    return {};
}

// For a name that comes as a JSON value; templateCalled does the search.
Result<std::shared_ptr<ObjectTemplate>> SceneReader::templateNamed(const Json& value, const Place& place) {
    Result<std::string> name = readText(value);
    if (!name) return fail(place, fmt::format("expected a template name (a text), got {}", describe(value)));
    return templateCalled(name.value(), place);
}

Result<std::shared_ptr<ObjectTemplate>> SceneReader::templateCalled(const std::string& name,
                                                                    const Place& place) {
    // The order matters. A template already listed is reused, so one name means one object
    // throughout the scene; next come the scene's own templates, which therefore hide a shared
    // file of the same name.
    if (auto it = blueprint_.templates.find(name); it != blueprint_.templates.end()) return it->second;
    if (sceneTemplates_ && sceneTemplates_->contains(name))
        return listTemplate(name, (*sceneTemplates_)[name], file_, sceneMaterials_, nullptr);
    return sharedTemplate(name, place);
}

Result<std::shared_ptr<ObjectTemplate>> SceneReader::sharedTemplate(const std::string& name,
                                                                    const Place& place) {
    // The name becomes part of a path in SharedTemplates::find, so one that isFileName turns down
    // is not looked up at all.
    const SharedTemplates::Entry* entry = isFileName(name) ? shared_.find(name) : nullptr;
    if (!entry)
        return fail(place, fmt::format("no template is named \"{}\" in this scene's \"templates\" or as {}",
                                       name, (shared_.folder() / (name + ".json")).string()));
    // A file that could not be parsed keeps its error in the entry, so each scene that names it
    // fails with the same message.
    if (!entry->json) return Error{entry->json.error()};
    // Names both the file and the scene, since the fault may lie in either.
    const std::string file = fmt::format("{} (used by {})", entry->file.string(), scene_.label);
    return guarded(file, [&]() -> Result<std::shared_ptr<ObjectTemplate>> {
        const Json& json = entry->json.value();
        if (!json.is_object() || !json.contains("object"))
            return fail({file},
                        fmt::format("expected {{\"object\": {{...}}}} (and perhaps \"materials\"), got {}",
                                    describe(json)));
        for (const auto& [key, section] : json.items()) {
            if (!isOneOf(key, kTemplateFileKeys))
                return fail({file},
                            fmt::format("unknown section \"{}\"; a template file has: {}.{}", key,
                                        listed(kTemplateFileKeys), suggestion(key, kTemplateFileKeys)));
        }
        // The pending template keeps a pointer to this entry, so templateMaterials_ has to be a
        // container that does not move its elements as it grows.
        Materials& own = templateMaterials_.emplace_back();
        if (json.contains("materials")) TRY(readMaterials(json["materials"], file, own));
        // The file's own materials are passed first, with the scene's as the fallback.
        return listTemplate(name, json["object"], file, own, &sceneMaterials_);
    });
}

// Makes an empty template and queues its JSON, so the caller gets a pointer whose nodes are filled
// in later. The object and the materials are kept by address and must outlive the queue.
std::shared_ptr<ObjectTemplate> SceneReader::listTemplate(const std::string& name, const Json& object,
                                                          std::string file, const Materials& materials,
                                                          const Materials* fallback) {
    auto listed = std::make_shared<ObjectTemplate>();
    listed->name = name;
    // Listed before its objects are read, so a template that names itself (or one naming it
    // back) finds it.
    blueprint_.templates.emplace(name, listed);
    pending_.push_back({listed, &object, std::move(file), &materials, fallback});
    return listed;
}

Result<void> SceneReader::readPendingTemplates() {
    // Reading a template may list more.
    while (!pending_.empty()) {
        // Taken off the queue before it is read, because reading may add to the queue. The loop
        // ends since each name is listed once: if A names B and B names A, reading B finds A
        // already there and adds nothing.
        const PendingTemplate pending = std::move(pending_.front());
        pending_.pop_front();
        TRY(guarded(pending.file, [&] { return readTemplate(pending); }));
    }
    return {};
}

// The same two steps as for the scene, on a part of its own, so names and indexes start afresh:
// the template's top object is node 0. That object may leave out its name and then takes the
// template's.
Result<void> SceneReader::readTemplate(const PendingTemplate& pending) {
    Part part;
    part.label = fmt::format("template \"{}\"", pending.listed->name);
    part.file = pending.file;
    part.nodes = &pending.listed->nodes;
    part.materials = pending.materials;
    part.fallbackMaterials = pending.fallbackMaterials;
    part.isTemplate = true;
    TRY(readObject(*pending.object, -1, "", 1, part, pending.listed->name));
    return readFields(part);
}

namespace {

// Sees the JSON through, doing nothing, to learn where the parser stopped: the error for a
// number no double holds does not say.
class StopFinder final : public Json::json_sax_t {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(Json::number_integer_t) override { return true; }
    bool number_unsigned(Json::number_unsigned_t) override { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) override { return true; }
    bool string(Json::string_t&) override { return true; }
    bool binary(Json::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(Json::string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // The one callback that records something. Returning false ends the parse; the others return
    // true to go on.
    bool parse_error(std::size_t position, const std::string& lastToken, const Json::exception&) override {
        stopped = true;
        end = position;
        token = lastToken;
        return false;
    }

    // Stays false when the text is seen through to its end, and then the other members mean
    // nothing.
    bool stopped = false;
    std::size_t end = 0;  // bytes read, up to the end of the token
    std::string token;
};

// People count lines and columns; the parser counts bytes.
struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};
TextPosition positionOf(std::string_view text, std::size_t byte) {
    TextPosition position;
    for (std::size_t i = 0; i < std::min(text.size(), byte); ++i) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}

// The library's message without its "[json.exception.parse_error.101] parse error at
// line 3, column 24: " opening.
std::string reasonOf(const Json::exception& error) {
    std::string reason = error.what();
    if (auto tag = reason.find("] "); tag != std::string::npos) reason = reason.substr(tag + 2);
    // Done for parse errors alone: in other messages a ": " may belong to the reason itself.
    if (auto colon = reason.find(": "); colon != std::string::npos && reason.starts_with("parse error"))
        reason = reason.substr(colon + 2);
    return reason;
}

}  // namespace

// Tries readWellFormedJson first. When that gives nothing, the text goes through the library's
// parser, whose exceptions say what is wrong, and each kind is turned into a message with the
// file's name.
Result<Json> readJsonFile(const std::filesystem::path& file) {
    const std::optional<std::string> read = readWholeFile(file);
    if (!read)
        return Error{
            fmt::format("{}: cannot read the file; check that it exists and is readable", file.string())};
    const std::string& text = *read;
    if (std::optional<Json> json = readWellFormedJson(text)) return std::move(*json);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The library counts bytes from 1, so byte 5 is offset 4. A byte of 0 is left as it is,
        // because subtracting would wrap around to a huge number.
        const TextPosition at = positionOf(text, error.byte > 0 ? error.byte - 1 : 0);
        return Error{fmt::format("{}: not valid JSON at line {}, column {}: {}", file.string(), at.line,
                                 at.column, reasonOf(error))};
    } catch (const Json::out_of_range& error) {
        // This exception carries no position, so the text is parsed a second time just to find
        // one.
        StopFinder stop;
        Json::sax_parse(text, &stop);
        if (!stop.stopped) return unreadable(file.string(), error);
        // Steps back from the end of the token to its start. In [1, 1e999] the parser stops after
        // 9 bytes with a token of 5, so offset 4 gives column 5. The min keeps the unsigned
        // subtraction from wrapping.
        const TextPosition at = positionOf(text, stop.end - std::min(stop.end, stop.token.size()));
        return Error{
            fmt::format("{}: number out of range at line {}, column {}: {} is beyond what a number can "
                        "hold (about 1.8e308 either way); write a smaller one",
                        file.string(), at.line, at.column, stop.token)};
    } catch (const Json::exception& error) {
        // Must stay the last handler: the two kinds above derive from this one and would be caught
        // here first.
        return unreadable(file.string(), error);
    }
}

Error unreadable(std::string_view file, const Json::exception& error) {
    return Error{fmt::format("{}: cannot be read: {}; check the kind of each value", file, reasonOf(error))};
}

// Finds or reads a shared template file, and may be called from several threads. The mutex covers
// the map alone; the reading happens outside it, so a slow file does not hold up those asking for
// another name.
const SharedTemplates::Entry* SharedTemplates::find(std::string_view name) {
    Slot* slot = nullptr;
    {
        std::lock_guard lock(mutex_);
        auto it = slots_.find(name);
        if (it == slots_.end()) it = slots_.emplace(std::string(name), std::make_unique<Slot>()).first;
        slot = it->second.get();
    }
    // Threads asking for the same name wait here until the first has read the file, and then share
    // its entry.
    std::call_once(slot->read, [&] {
        std::filesystem::path file = folder_ / (std::string(name) + ".json");
        std::error_code ignored;
        // A missing file leaves the entry empty, and that is remembered: a file added later is not
        // noticed by this SharedTemplates.
        if (!std::filesystem::is_regular_file(file, ignored)) return;
        Result<Json> json = readJsonFile(file);
        // Stored whether parsing worked or not, so a broken file is not parsed again for each
        // scene.
        slot->entry.emplace(Entry{std::move(file), std::move(json)});
    });
    return slot->entry ? &*slot->entry : nullptr;
}

void emptyTemplates(SceneBlueprint& scene) {
    // Clearing the nodes drops the pointers that templates hold to each other. Shared pointers in
    // a ring would otherwise keep each other alive after the scene is gone.
    for (auto& [name, objectTemplate] : scene.templates)
        objectTemplate->nodes.clear();
}

Result<SceneBlueprint> readScene(std::string name, const std::filesystem::path& file, SharedTemplates& shared,
                                 const Catalogues& catalogues) {
    // A new reader for each scene, while `shared` carries the parsed template files from one scene
    // to the next.
    return SceneReader(std::move(name), file, shared, catalogues).read();
}

}  // namespace orbivore::engine::scene_files
