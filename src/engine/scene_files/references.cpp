// Field values of components: plain values, references to objects, templates, clips and
// materials, and handler bindings, each checked against what it names.

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene_files/scene_reader.h"
#include "engine/scene_files/values.h"

namespace orbivore::engine::scene_files {

// Turns the JSON values of a part's components into field blueprints, checking each value on the
// way. Control runs from every component of every node, through its keys, to one value at a time,
// where the declared kind picks a plain reader, a name lookup or a handler binding. A reference is
// looked up by name in the part and, for a template, then in the scene, so both node lists and
// name tables must be filled first. Tests on an object's components run against one sample
// instance per schema, kept in a shared cache. The first failure travels straight up through TRY
// and ends the walk.
Result<void> SceneReader::readFields(Part& part) {
    for (std::size_t i = 0; i < part.nodes->size(); ++i)
        for (std::size_t j = 0; j < (*part.nodes)[i].components.size(); ++j)
            TRY(readComponentFields(part, i, j));
    return {};
}

// The part's paths and components are indexed exactly like its nodes, so the same two numbers find
// the blueprint, its place for messages and its JSON. The blueprint receives its fields only after
// every key has been read, so a failure leaves them as they were.
Result<void> SceneReader::readComponentFields(Part& part, std::size_t node, std::size_t component) {
    // The node list is complete by now: references into it stay put while templates are read.
    ComponentBlueprint& blueprint = (*part.nodes)[node].components[component];
    const ComponentSchema& schema = *blueprint.schema;
    const Place place{part.file, part.paths[node], schema.name};
    std::vector<std::pair<std::size_t, FieldBlueprint>> fields;
    fields.reserve(part.components[node][component]->size());
    for (const auto& [key, value] : part.components[node][component]->items()) {
        // These two keys are passed over before the schema is asked, so a field described under
        // either name could not be set from a file.
        if (key == "type" || key == "enabled") continue;
        const FieldSpec* declaration = schema.field(key);
        if (!declaration) {
            std::vector<std::string> known;
            for (const FieldSpec& f : schema.fields)
                known.push_back(f.name);
            return fail(place.at(key), known.empty()
                                           ? fmt::format("{} has no fields to set", schema.name)
                                           : fmt::format("{} has no such field; it has: {}.{}", schema.name,
                                                         listed(known), suggestion(key, known)));
        }
        FieldBlueprint field = TRY(readField(*declaration, value, part, place.at(key)));
        // The declaration points into schema.fields, so subtracting the start of that array gives
        // its position: the third field described gives 2. If the file writes the field at
        // position 3 before the one at position 1, the pairs arrive as 3, 1 and the sort below
        // makes them 1, 3.
        fields.emplace_back(static_cast<std::size_t>(declaration - schema.fields.data()), std::move(field));
    }
    // Fields go in the order the component describes them, not the file's: a setter may
    // read fields described before it (a slider's range before its value).
    std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    blueprint.fields.reserve(fields.size());
    for (auto& [position, field] : fields)
        blueprint.fields.push_back(std::move(field));
    return {};
}

// A field ends up with one value when it is single and one per element when it is a list. An empty
// list is accepted and gives a field with no values.
Result<FieldBlueprint> SceneReader::readField(const FieldSpec& declaration, const Json& value, Part& part,
                                              const Place& place) {
    FieldBlueprint field;
    field.declaration = &declaration;
    // This kind is one value that is itself a list, so it is handled before the list flag is
    // looked at: three points make a single value holding three points, not three values.
    if (declaration.kind == FieldKind::Vec2List) {
        Result<std::vector<Vec2>> points = readVec2List(value);
        if (!points) return fail(place, points.error());
        field.values.emplace_back(
            FieldValue(std::in_place_type<std::vector<Vec2>>, std::move(points).value()));
        return field;
    }
    if (!declaration.list) {
        field.values.push_back(TRY(readValue(declaration, value, part, place)));
        return field;
    }
    if (!value.is_array()) return fail(place, fmt::format("expected a list, got {}", describe(value)));
    // Each element passes the same checks as a single value would, and its index goes into the
    // place so that a message can point at the faulty element.
    for (std::size_t i = 0; i < value.size(); ++i)
        field.values.push_back(
            TRY(readValue(declaration, value[i], part, place.at(declaration.name).atElement(i))));
    return field;
}

// Reads one value of the declared kind. Plain values, assets and templates come back as a
// FieldValue; objects and components come back as a link, and handlers as a binding.
Result<ValueSource> SceneReader::readValue(const FieldSpec& declaration, const Json& value, Part& part,
                                           const Place& place) {
    // Takes the Result of one of the value readers, whose errors say only what is wrong with the
    // value, and adds the place to a failure.
    auto plain = [&](auto result) -> Result<ValueSource> {
        if (!result) return fail(place, result.error());
        using V = std::decay_t<decltype(result.value())>;
        // The alternative is named by the exact type the reader returned, so no implicit
        // conversion, such as between whole numbers, reals and booleans, can pick another one.
        return ValueSource(FieldValue(std::in_place_type<V>, std::move(result).value()));
    };
    // Checks only that the value is a text; whether something has that name is for the caller to
    // find out. The argument carries its own article, as in "a clip", because it is put straight
    // into the message.
    auto named = [&](std::string_view what) -> Result<std::string> {
        Result<std::string> text = readText(value);
        if (!text)
            return fail(place, fmt::format("expected {} name (a text), got {}", what, describe(value)));
        return text;
    };
    switch (declaration.kind) {
        case FieldKind::Int:
            return plain(readInt(value, declaration.range));
        case FieldKind::Real:
            return plain(readReal(value, declaration.range));
        case FieldKind::Bool:
            return plain(readBool(value));
        case FieldKind::Text:
            return plain(readText(value));
        case FieldKind::Color:
            return plain(readColor(value));
        case FieldKind::Color32:
            return plain(readColor32(value));
        case FieldKind::Vec2:
            return plain(readVec2(value));
        case FieldKind::Vec3:
            return plain(readVec3(value));
        case FieldKind::Vec2List:
            return plain(readVec2List(value));
        case FieldKind::Enum: {
            if (declaration.enumNames.empty())
                return fail(
                    place,
                    "the component lists no value names for this field; add them where it is described");
            Result<std::int64_t> position = readEnum(value, declaration.enumNames);
            // Positions count from 0 while the message counts from 1: if the field holds 0 to 255
            // and the list has 300 names, the name at position 256 is refused as name 257. A
            // failed read skips this test and is reported by plain below.
            if (position && !declaration.range.holdsWhole(position.value()))
                return fail(place,
                            fmt::format("the field's type cannot hold name {} of its list; list no more "
                                        "names than the type holds where the field is described",
                                        position.value() + 1));
            return plain(std::move(position));
        }
        case FieldKind::Object:
        case FieldKind::Component: {
            Target target = TRY(resolveObject(value, part, place));
            // A plain object reference accepts any node, while a component reference also needs a
            // node with a component that passes the declared test. The test is checked for being
            // set before it is called, and a declaration without one refuses every object.
            if (declaration.kind == FieldKind::Component &&
                !(declaration.acceptsComponent && carries(*target.node, declaration.acceptsComponent)))
                return fail(place, fmt::format("\"{}\" has no {} component; add one or name another object",
                                               target.node->name, componentTypeName(declaration)));
            // The link is either a node of this part or a name outside it; visit moves whichever
            // it is into the result. The message above is done with the target by then.
            return std::visit([](auto& link) { return ValueSource(std::move(link)); }, target.link);
        }
        case FieldKind::Template: {
            std::shared_ptr<ObjectTemplate> found = TRY(templateNamed(value, place));
            return ValueSource(FieldValue(std::in_place_type<TemplateRef>, std::move(found)));
        }
        case FieldKind::Clip: {
            const std::string name = TRY(named("a clip"));
            AudioClipRef clip = catalogues_.audio.findClip(name);
            if (!clip) return fail(place, fmt::format("no audio clip is named \"{}\"; check the name", name));
            return ValueSource(FieldValue(std::in_place_type<AudioClipRef>, std::move(clip)));
        }
        case FieldKind::Picture: {
            const std::string name = TRY(named("a picture"));
            PictureRef picture = catalogues_.rendering.findPicture(name);
            if (!picture)
                return fail(place, fmt::format("no picture is named \"{}\"; add pictures/{}.svg (or .png) to "
                                               "the content folder, or check the name",
                                               name, name));
            return ValueSource(FieldValue(std::in_place_type<PictureRef>, std::move(picture)));
        }
        case FieldKind::Material: {
            const std::string name = TRY(named("a material"));
            // The part's own materials are searched before the fallback ones, so a name defined in
            // both means the part's. Either set may be absent.
            for (const Materials* materials : {part.materials, part.fallbackMaterials}) {
                if (!materials) continue;
                auto it = materials->find(name);
                if (it != materials->end())
                    return ValueSource(FieldValue(std::in_place_type<MaterialRef>, it->second));
            }
            return fail(
                place,
                fmt::format("no material is named \"{}\"; define it in the file's \"materials\" section",
                            name));
        }
        case FieldKind::Binding:
            return ValueSource(TRY(readBinding(value, part, place)));
        case FieldKind::Key:
            return plain(readKey(value));
    }
    // Reached when the declared kind matches no case above, so such a field gives a message
    // instead of an empty value.
    return fail(place, "this kind of field cannot be set from a scene file");
}

// Gives back two things: the link to store in the blueprint, and the node it names, so that
// callers can check its components. The node is a pointer into a node list and holds only while
// that list does not grow.
Result<SceneReader::Target> SceneReader::resolveObject(const Json& value, const Part& part,
                                                       const Place& place) {
    Result<std::string> text = readText(value);
    if (!text) return fail(place, fmt::format("expected an object name (a text), got {}", describe(value)));
    const std::string& name = text.value();
    auto ambiguous = [&](std::size_t count, const std::string& label) {
        return fail(place,
                    fmt::format("{} objects are named \"{}\" in {}; rename one so the reference is clear",
                                count, name, label));
    };
    // Inside a template its own objects come first: a spawned copy points at its own parts.
    if (auto own = part.names.find(name); own != part.names.end()) {
        // Duplicate names are allowed until something refers to them. Two objects of one name
        // inside a template make the reference ambiguous even if the scene has exactly one of that
        // name, because the scene is not consulted once the part knows the name.
        if (own->second.size() > 1) return ambiguous(own->second.size(), part.label);
        const int node = own->second.front();
        return Target{NodeLink{node}, &(*part.nodes)[static_cast<std::size_t>(node)]};
    }
    if (part.isTemplate) {
        if (auto outer = scene_.names.find(name); outer != scene_.names.end()) {
            if (outer->second.size() > 1) return ambiguous(outer->second.size(), scene_.label);
            const auto node = static_cast<std::size_t>(outer->second.front());
            // A node number counts within the part's own list, so an object of the scene is linked
            // by name instead; the same number inside the template would mean another node.
            return Target{ExternalLink{name, {}}, &(*scene_.nodes)[node]};
        }
    }
    // Suggestions are drawn from the same tables the lookup searched, so a scene file is never
    // offered names from elsewhere.
    std::vector<std::string> candidates = namesOf(part.names);
    if (part.isTemplate) {
        std::vector<std::string> outer = namesOf(scene_.names);
        candidates.insert(candidates.end(), outer.begin(), outer.end());
    }
    return fail(place, fmt::format("no object is named \"{}\" in {}{}; check the name{}", name, part.label,
                                   part.isTemplate ? " or in " + scene_.label : std::string(),
                                   suggestion(name, candidates)));
}

// Checks go from the outside in: the shape, the keys, the object, its component, the handler, and
// last the argument, whose rules depend on the handler found.
Result<BindingBlueprint> SceneReader::readBinding(const Json& value, Part& part, const Place& place) {
    // The three keys must be known to exist before they are read below, since the JSON library's
    // operator[] on a const object does not check for a missing key.
    if (!value.is_object() || !value.contains("object") || !value.contains("component") ||
        !value.contains("handler"))
        return fail(
            place,
            fmt::format("expected a binding {{\"object\": ..., \"component\": ..., \"handler\": ...}}, "
                        "got {}",
                        describe(value)));
    // "argument" may be left out, so a misspelt one would go unnoticed if unknown keys were let
    // through.
    for (const auto& [key, entry] : value.items()) {
        if (!isOneOf(key, kBindingKeys))
            return fail(place, fmt::format("unknown binding key \"{}\"; a binding has: {}.{}", key,
                                           listed(kBindingKeys), suggestion(key, kBindingKeys)));
    }
    Target target = TRY(resolveObject(value["object"], part, place));
    Result<std::string> componentName = readText(value["component"]);
    if (!componentName)
        return fail(place, fmt::format("\"component\": expected a component type, got {}",
                                       describe(value["component"])));
    const ComponentSchema* schema = catalogues_.registry.find(componentName.value());
    if (!schema)
        return fail(place, fmt::format("no component is registered as \"{}\"; check the name.{}",
                                       componentName.value(),
                                       suggestion(componentName.value(), catalogues_.registry.names())));
    if (!carries(*target.node, schema->matches))
        return fail(place, fmt::format("\"{}\" has no {} component; add one or bind another object",
                                       target.node->name, schema->name));
    Result<std::string> handlerName = readText(value["handler"]);
    // A handler value that is not a text and a name the schema does not know both give null here,
    // so one branch reports both.
    const HandlerSpec* handler = handlerName ? schema->handler(handlerName.value()) : nullptr;
    if (!handler) {
        std::vector<std::string> known;
        for (const HandlerSpec& h : schema->handlers)
            known.push_back(h.name);
        const std::string wanted = handlerName ? handlerName.value() : std::string();
        // Described, not dumped: a value nested deep would make a dump recurse as deep.
        return fail(place, fmt::format("{} has no handler {}; {}.{}", schema->name,
                                       handlerName ? "\"" + wanted + "\"" : describe(value["handler"]),
                                       known.empty() ? "it has none" : "it has: " + listed(known),
                                       suggestion(wanted, known)));
    }
    // The schema and handler are kept as pointers to the registered descriptions, which must
    // outlive the binding. The argument starts empty and stays so unless a case below fills it.
    BindingBlueprint binding{target.link, schema, handler, {}};
    // A pointer tells a missing argument from one written as null: null counts as present, so it
    // is refused even by a handler that takes none.
    const Json* argument = value.contains("argument") ? &value["argument"] : nullptr;
    const std::string called = fmt::format("{}.{}", schema->name, handler->name);
    switch (handler->argument) {
        case HandlerArgumentKind::None:
            if (argument)
                return fail(place, fmt::format("{} takes no argument; remove \"argument\"", called));
            break;
        case HandlerArgumentKind::Text:
            // A text argument is required, but it may be empty: "" passes, while leaving the key
            // out does not.
            if (!argument || !argument->is_string())
                return fail(place, fmt::format("{} needs a text \"argument\", got {}", called,
                                               argument ? describe(*argument) : std::string("none")));
            binding.argument = argument->get<std::string>();
            break;
        case HandlerArgumentKind::Real: {
            // Without an argument a slider passes its value.
            if (!argument) break;
            if (!argument->is_number())
                return fail(
                    place,
                    fmt::format("{} takes a number \"argument\" (or none, to take a slider's value), got {}",
                                called, describe(*argument)));
            // Whole numbers are accepted too, so 3 is read as 3.0. Being a number is not enough,
            // though: readFloat may still refuse the value, and its reason is passed on.
            Result<float> real = readFloat(*argument);
            if (!real) return fail(place, fmt::format("{} \"argument\": {}", called, real.error()));
            binding.argument = real.value();
            break;
        }
    }
    return binding;
}

// A blueprint has no live components to ask, so the test is put to a sample instance of each
// component's schema. One match is enough, and a node without components carries nothing.
bool SceneReader::carries(const NodeBlueprint& node, const ComponentTest& accepts) {
    for (const ComponentBlueprint& component : node.components)
        if (accepts(probe(*component.schema))) return true;
    return false;
}

// Creates the instance the first time a schema is asked about and reuses it afterwards: forty
// nodes with the same component need one. The cache is keyed by the schema's address, so schemas
// must stay put while the reader lives, and create must not return null, as the result is
// dereferenced at once.
const Component& SceneReader::probe(const ComponentSchema& schema) {
    std::unique_ptr<Component>& instance = probes_[&schema];
    if (!instance) instance = schema.create();
    return *instance;
}

// Used for messages only. When the declaration names no type, or the type is not registered, the
// message reads "has no matching component".
std::string SceneReader::componentTypeName(const FieldSpec& declaration) const {
    if (declaration.componentType)
        if (const ComponentSchema* schema = catalogues_.registry.find(*declaration.componentType))
            return schema->name;
    return "matching";
}

}  // namespace orbivore::engine::scene_files
