/*
 * Keeps one schema per component name and finds it by name or by C++ type. insert hands back a
 * nearly blank schema for the caller to fill; the lookups return pointers to what the registry
 * owns, or null when nothing matches.
 */
#include <algorithm>
#include <cassert>

#include "platform/schema.h"

namespace orbivore {

const FieldSpec* ComponentSchema::field(std::string_view fieldName) const {
    for (const FieldSpec& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const HandlerSpec* ComponentSchema::handler(std::string_view handlerName) const {
    for (const HandlerSpec& h : handlers)
        if (h.name == handlerName) return &h;
    return nullptr;
}

ComponentSchema& ComponentRegistry::insert(std::string_view name, const std::type_info& type) {
    assert(schemas_.find(name) == schemas_.end() && "a component name is registered twice");
    auto schema = std::make_unique<ComponentSchema>();
    schema->name = std::string(name);
    schema->type = &type;
    // Taken before the pointer is moved into the map. The schema itself stays put on the heap, so
    // the reference remains good.
    ComponentSchema& ref = *schema;
    schemas_.emplace(std::string(name), std::move(schema));
    return ref;
}

const ComponentSchema* ComponentRegistry::find(std::string_view name) const {
    auto it = schemas_.find(name);
    return it == schemas_.end() ? nullptr : it->second.get();
}

const ComponentSchema* ComponentRegistry::find(const std::type_info& type) const {
    // The map is keyed by name, so a type takes a scan. The type_info objects are compared by
    // value, since one type may have several at different addresses.
    for (const auto& [name, schema] : schemas_)
        if (*schema->type == type) return schema.get();
    return nullptr;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> all;
    for (const auto& [name, schema] : schemas_)
        all.push_back(name);
    return all;
}

}  // namespace orbivore
