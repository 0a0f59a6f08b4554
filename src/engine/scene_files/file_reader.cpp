#include "engine/scene_files/file_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "engine/scene_files/scene_reader.h"
#include "engine/scene_files/values.h"

namespace orbivore::engine::scene_files {

bool SceneReader::fail(const Place& place, std::string_view problem) {
    if (error_) return false;  // the first problem is the one reported
    error_ = fmt::format("{}: {}", place.text(), problem);
    if (error_->back() != '.' && error_->back() != '?') error_->push_back('.');
    return false;
}

Result<SceneBlueprint> SceneReader::read() {
    Result<Json> json = readJsonFile(file_);
    if (!json) return Error{json.error()};
    json_ = std::move(json).value();
    const Place place{file_};
    if (!json_.is_object()) {
        fail(place, fmt::format("expected an object with \"objects\" (and perhaps \"templates\" and "
                                "\"materials\"), got {}",
                                describe(json_)));
        return Error{*error_};
    }
    for (const auto& [key, value] : json_.items()) {
        if (!isOneOf(key, kSceneKeys)) {
            fail(place, fmt::format("unknown section \"{}\"; a scene has: {}.{}", key, listed(kSceneKeys),
                                    suggestion(key, kSceneKeys)));
            return Error{*error_};
        }
    }

    blueprint_.name = name_;
    scene_.label = fmt::format("scene \"{}\"", name_);
    scene_.file = file_;
    scene_.nodes = &blueprint_.nodes;
    scene_.materials = &sceneMaterials_;

    bool good = true;
    if (json_.contains("materials")) good = readMaterials(json_["materials"], file_, sceneMaterials_);
    if (good && json_.contains("templates")) {
        sceneTemplates_ = &json_["templates"];
        if (!sceneTemplates_->is_object())
            good = fail(place, fmt::format("\"templates\" must map template names to objects, got {}",
                                           describe(*sceneTemplates_)));
    }
    if (good && json_.contains("objects")) {
        const Json& objects = json_["objects"];
        if (!objects.is_array())
            good =
                fail(place, fmt::format("\"objects\" must be a list of objects, got {}", describe(objects)));
        for (std::size_t i = 0; good && i < objects.size(); ++i)
            good = readObject(objects[i], -1, "", scene_, "");
    }
    good = good && readFields(scene_);
    // The scene's own templates are checked even when nothing names them yet.
    if (good && sceneTemplates_) {
        for (const auto& [templateName, object] : sceneTemplates_->items())
            if (!templateNamed(Json(templateName), place)) break;
    }
    if (error_) return Error{*error_};
    return std::move(blueprint_);
}

bool SceneReader::readMaterials(const Json& section, const std::string& file, Materials& out) {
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
        const Json& properties = entry.contains("properties") ? entry["properties"] : Json::object();
        if (!properties.is_object())
            return fail(place, fmt::format("{}: \"properties\" must map property names to values, got {}",
                                           where, describe(properties)));
        for (const auto& [property, value] : properties.items()) {
            if (!isOneOf(property, shader->properties))
                return fail(place,
                            fmt::format("{}, property \"{}\": the shader \"{}\" has no such property; it "
                                        "has: {}.{}",
                                        where, property, shader->name, listed(shader->properties),
                                        suggestion(property, shader->properties)));
            Result<MaterialValue> read = readMaterialValue(value);
            if (!read)
                return fail(place, fmt::format("{}, property \"{}\": {}", where, property, read.error()));
            std::visit(
                [&, &name = property](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, float>)
                        material->setFloat(name, v);
                    else if constexpr (std::is_same_v<V, Color>)
                        material->setColor(name, v);
                    else
                        material->setVector(name, v);
                },
                read.value());
        }
        blueprint_.materials.push_back({material, material});
        out[materialName] = material;
    }
    return true;
}

bool SceneReader::readObject(const Json& object, int parent, const std::string& parentPath, Part& part,
                             const std::string& defaultName) {
    const std::string under = parentPath.empty() ? std::string("at the top") : "under \"" + parentPath + "\"";
    if (!object.is_object())
        return fail({part.file}, fmt::format("an object {} is {}; expected {{\"name\": ..., ...}}", under,
                                             describe(object)));
    NodeBlueprint node;
    node.parent = parent;
    if (object.contains("name")) {
        Result<std::string> name = readText(object["name"]);
        if (!name) return fail({part.file}, fmt::format("an object {}: \"name\": {}", under, name.error()));
        if (name.value().empty())
            return fail({part.file}, fmt::format("an object {} has an empty \"name\"; give it one", under));
        node.name = name.value();
    } else if (!defaultName.empty()) {
        node.name = defaultName;
    } else {
        return fail({part.file}, fmt::format("an object {} has no \"name\"; give every object one", under));
    }
    const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    const Place place{part.file, path};

    for (const auto& [key, value] : object.items()) {
        if (!isOneOf(key, kObjectKeys))
            return fail(place.at(key), fmt::format("unknown key; an object has: {}.{}", listed(kObjectKeys),
                                                   suggestion(key, kObjectKeys)));
    }
    auto read = [&](const char* key, auto reader, auto& out) {
        if (!object.contains(key)) return true;
        auto result = reader(object[key]);
        if (!result) return fail(place.at(key), result.error());
        out = result.value();
        return true;
    };
    if (!read("tag", readText, node.tag) || !read("active", readBool, node.active) ||
        !read("position", readVec3, node.position) || !read("rotation", readRotation, node.rotation) ||
        !read("scale", readScale, node.scale))
        return false;

    std::vector<const Json*> componentJson;
    if (object.contains("components") && !readComponents(object["components"], place, node, componentJson))
        return false;

    const int index = static_cast<int>(part.nodes->size());
    part.names[node.name].push_back(index);
    part.nodes->push_back(std::move(node));
    part.paths.push_back(path);
    part.components.push_back(std::move(componentJson));

    if (!object.contains("children")) return true;
    const Json& children = object["children"];
    if (!children.is_array())
        return fail(place.at("children"),
                    fmt::format("expected a list of objects, got {}", describe(children)));
    for (const Json& child : children)
        if (!readObject(child, index, path, part, "")) return false;
    return true;
}

bool SceneReader::readComponents(const Json& list, const Place& place, NodeBlueprint& node,
                                 std::vector<const Json*>& json) {
    if (!list.is_array())
        return fail(place.at("components"),
                    fmt::format("expected a list of {{\"type\": ...}} objects, got {}", describe(list)));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const Place here = place.at(fmt::format("components[{}]", i));
        if (!entry.is_object() || !entry.contains("type"))
            return fail(here,
                        fmt::format("expected {{\"type\": \"...\", fields...}}, got {}", describe(entry)));
        Result<std::string> type = readText(entry["type"]);
        if (!type) return fail(here.at("type"), type.error());
        ComponentBlueprint component;
        component.schema = catalogues_.registry.find(type.value());
        if (!component.schema) {
            Place at = place;
            at.component = type.value();
            return fail(at,
                        fmt::format("no component is registered under this name; check it or register the "
                                    "component.{}",
                                    suggestion(type.value(), catalogues_.registry.names())));
        }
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
    return true;
}

std::shared_ptr<ObjectTemplate> SceneReader::templateNamed(const Json& value, const Place& place) {
    Result<std::string> text = readText(value);
    if (!text) {
        fail(place, fmt::format("expected a template name (a text), got {}", describe(value)));
        return nullptr;
    }
    const std::string& name = text.value();
    if (auto it = blueprint_.templates.find(name); it != blueprint_.templates.end()) return it->second;
    if (sceneTemplates_ && sceneTemplates_->contains(name))
        return readTemplate(name, (*sceneTemplates_)[name], file_, sceneMaterials_, nullptr);
    return sharedTemplate(name, place);
}

std::shared_ptr<ObjectTemplate> SceneReader::sharedTemplate(const std::string& name, const Place& place) {
    const SharedTemplates::Entry* entry = isFileName(name) ? shared_.find(name) : nullptr;
    if (!entry) {
        fail(place, fmt::format("no template is named \"{}\" in this scene's \"templates\" or as {}", name,
                                (shared_.folder() / (name + ".json")).string()));
        return nullptr;
    }
    if (!entry->json) {
        if (!error_) error_ = entry->error;
        return nullptr;
    }
    const std::string file = fmt::format("{} (used by {})", entry->file.string(), scene_.label);
    const Json& json = *entry->json;
    if (!json.is_object() || !json.contains("object")) {
        fail({file}, fmt::format("expected {{\"object\": {{...}}}} (and perhaps \"materials\"), got {}",
                                 describe(json)));
        return nullptr;
    }
    for (const auto& [key, section] : json.items()) {
        if (!isOneOf(key, kTemplateFileKeys)) {
            fail({file}, fmt::format("unknown section \"{}\"; a template file has: {}.{}", key,
                                     listed(kTemplateFileKeys), suggestion(key, kTemplateFileKeys)));
            return nullptr;
        }
    }
    // Kept on the stack: the template's fields are all read before this returns.
    Materials own;
    if (json.contains("materials") && !readMaterials(json["materials"], file, own)) return nullptr;
    return readTemplate(name, json["object"], file, own, &sceneMaterials_);
}

std::shared_ptr<ObjectTemplate> SceneReader::readTemplate(const std::string& name, const Json& object,
                                                          std::string file, const Materials& materials,
                                                          const Materials* fallback) {
    auto objectTemplate = std::make_shared<ObjectTemplate>();
    objectTemplate->name = name;
    // Listed before its fields are read, so a template that names itself (or one naming it
    // back) finds it.
    blueprint_.templates.emplace(name, objectTemplate);
    Part part;
    part.label = fmt::format("template \"{}\"", name);
    part.file = std::move(file);
    part.nodes = &objectTemplate->nodes;
    part.materials = &materials;
    part.fallbackMaterials = fallback;
    part.isTemplate = true;
    if (!readObject(object, -1, "", part, name) || !readFields(part)) return nullptr;
    return objectTemplate;
}

Result<Json> readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Error{
            fmt::format("{}: cannot read the file; check that it exists and is readable", file.string())};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The parser counts bytes; people count lines and columns.
        std::size_t line = 1;
        std::size_t column = 1;
        const std::size_t end = std::min(text.size(), error.byte > 0 ? error.byte - 1 : 0);
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string reason = error.what();
        if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
        return Error{
            fmt::format("{}: not valid JSON at line {}, column {}: {}", file.string(), line, column, reason)};
    }
}

const SharedTemplates::Entry* SharedTemplates::find(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        Entry entry;
        entry.file = folder_ / (std::string(name) + ".json");
        std::error_code ignored;
        if (std::filesystem::is_regular_file(entry.file, ignored)) {
            Result<Json> json = readJsonFile(entry.file);
            if (json)
                entry.json = std::move(json).value();
            else
                entry.error = json.error();
        }
        it = entries_.emplace(std::string(name), std::move(entry)).first;
    }
    const Entry& entry = it->second;
    return entry.json || !entry.error.empty() ? &entry : nullptr;
}

Result<SceneBlueprint> readScene(std::string name, const std::filesystem::path& file, SharedTemplates& shared,
                                 const Catalogues& catalogues) {
    return SceneReader(std::move(name), file, shared, catalogues).read();
}

}  // namespace orbivore::engine::scene_files
