#pragma once
// Component registration: how a component class tells the scene loader its name, its
// scene-configured fields and its button handlers.
//
// Next to the component:
//
//     void TimerDestroy::describe(Schema<TimerDestroy>& schema) {
//         schema.field("interval", &TimerDestroy::interval).handler("Hide", &TimerDestroy::Hide);
//     }
//
// and in the subsystem's registration list: `registry.add<TimerDestroy>("TimerDestroy");`.
// Field types the loader understands: integers, reals, booleans, texts, colours, vectors,
// enumerations, keys (`KeyCode`, by name), scene objects (`ObjectRef`), templates
// (`TemplateRef`), components on other objects (`ComponentRef<T>`), audio clips, materials,
// pictures, lists of these, and handler bindings.

#include <cassert>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/handler_binding.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/step_overrides.h"

namespace orbivore {

enum class FieldKind {
    Int,
    Real,
    Bool,
    Text,
    Color,    // [r, g, b, a] reals 0..1
    Color32,  // [r, g, b, a] integers 0..255
    Vec2,
    Vec3,
    Enum,       // one of the names listed by the field
    Object,     // a scene object, by name
    Template,   // an object template, by name
    Component,  // the component of a given type on a scene object, by object name
    Clip,       // an audio clip, by name
    Material,   // a material of the scene file, by name
    Picture,    // a picture of the content, by name
    Binding,    // a handler binding: {"object", "component", "handler", "argument"}
    Key,        // a key, by its display name (platform/input.h)
    Vec2List = 100,
};

using FieldValue =
    std::variant<std::int64_t, double, bool, std::string, Color, Color32, Vec2, Vec3, ObjectRef, TemplateRef,
                 SceneObject*, AudioClipRef, MaterialRef, PictureRef, HandlerBinding, std::vector<Vec2>>;

// The numbers a field's member can hold. The scene reader refuses any other, naming the
// file, object and field, where a plain conversion would narrow it without a word (an
// `unsigned` given 4294967332 would hold 36).
struct NumberRange {
    // Int fields, and the position of an Enum field's name.
    std::int64_t leastWhole = std::numeric_limits<std::int64_t>::min();
    std::int64_t mostWhole = std::numeric_limits<std::int64_t>::max();
    // Real fields, of either sign.
    double largestReal = std::numeric_limits<double>::max();

    bool holdsWhole(std::int64_t value) const { return value >= leastWhole && value <= mostWhole; }
    bool holdsReal(double value) const { return value >= -largestReal && value <= largestReal; }
};

struct FieldSpec {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool list = false;
    NumberRange range;                              // of the member, or of each element of a list
    const std::type_info* componentType = nullptr;  // Component fields: the type expected
    // Component fields: true when `component` is of the type expected (or derives from it).
    std::function<bool(const orbivore::Component&)> acceptsComponent;
    std::vector<std::string> enumNames;  // Enum fields
    // Stores one value (or, for lists, every element in order). Returns false when the
    // value does not fit: a Component field whose object lacks that component.
    std::function<bool(orbivore::Component&, const std::vector<const FieldValue*>&)> assign;
};

enum class HandlerArgumentKind { None, Text, Real };

struct HandlerSpec {
    std::string name;
    HandlerArgumentKind argument = HandlerArgumentKind::None;
    std::function<void(orbivore::Component&, const HandlerArgument&)> call;
};

struct ComponentSchema {
    std::string name;
    const std::type_info* type = nullptr;
    std::function<std::unique_ptr<orbivore::Component>()> create;
    std::vector<FieldSpec> fields;
    std::vector<HandlerSpec> handlers;
    // True when `component` is of this schema's type (or derives from it).
    std::function<bool(const orbivore::Component&)> matches;
    // The walked steps the type overrides (walked_steps bits).
    std::uint8_t walkedSteps = walked_steps::kAll;

    const FieldSpec* field(std::string_view fieldName) const;
    const HandlerSpec* handler(std::string_view handlerName) const;
};

namespace schema_detail {

template <class T>
struct IsComponentRef : std::false_type {};
template <class T>
struct IsComponentRef<ComponentRef<T>> : std::true_type {
    using Type = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class M>
constexpr FieldKind kindOf() {
    if constexpr (std::is_same_v<M, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_enum_v<M>)
        return FieldKind::Enum;
    else if constexpr (std::is_integral_v<M>)
        return FieldKind::Int;
    else if constexpr (std::is_floating_point_v<M>)
        return FieldKind::Real;
    else if constexpr (std::is_same_v<M, std::string>)
        return FieldKind::Text;
    else if constexpr (std::is_same_v<M, Color>)
        return FieldKind::Color;
    else if constexpr (std::is_same_v<M, Color32>)
        return FieldKind::Color32;
    else if constexpr (std::is_same_v<M, Vec2>)
        return FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, Vec3>)
        return FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, ObjectRef>)
        return FieldKind::Object;
    else if constexpr (std::is_same_v<M, TemplateRef>)
        return FieldKind::Template;
    else if constexpr (IsComponentRef<M>::value)
        return FieldKind::Component;
    else if constexpr (std::is_same_v<M, AudioClipRef>)
        return FieldKind::Clip;
    else if constexpr (std::is_same_v<M, MaterialRef>)
        return FieldKind::Material;
    else if constexpr (std::is_same_v<M, PictureRef>)
        return FieldKind::Picture;
    else if constexpr (std::is_same_v<M, HandlerBinding>)
        return FieldKind::Binding;
    else if constexpr (std::is_same_v<M, KeyCode>)
        return FieldKind::Key;
    else
        static_assert(sizeof(M) == 0, "this field type cannot be set from a scene file");
}

// The numbers a member of type M holds (a 64-bit unsigned one, as far as int64 reaches).
template <class M>
constexpr NumberRange rangeOf() {
    if constexpr (std::is_enum_v<M>) {
        return rangeOf<std::underlying_type_t<M>>();
    } else {
        NumberRange range;
        if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>) {
            using Limits = std::numeric_limits<M>;
            constexpr std::int64_t widest = std::numeric_limits<std::int64_t>::max();
            range.leastWhole = static_cast<std::int64_t>(Limits::min());
            range.mostWhole = static_cast<std::uint64_t>(Limits::max()) > static_cast<std::uint64_t>(widest)
                                  ? widest
                                  : static_cast<std::int64_t>(Limits::max());
        } else if constexpr (std::is_floating_point_v<M>) {
            if constexpr (std::numeric_limits<M>::max() < std::numeric_limits<double>::max())
                range.largestReal = static_cast<double>(std::numeric_limits<M>::max());
        }
        return range;
    }
}

// Converts one loaded value into the member's type; false when it does not fit. Numbers
// were checked against the member's range when the file was read.
template <class M>
bool convert(const FieldValue& value, M& out) {
    if constexpr (std::is_same_v<M, bool>) {
        out = std::get<bool>(value);
    } else if constexpr (std::is_same_v<M, KeyCode>) {
        out.code = static_cast<int>(std::get<std::int64_t>(value));  // a key code, checked when read
    } else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) {
        const std::int64_t whole = std::get<std::int64_t>(value);
        assert(rangeOf<M>().holdsWhole(whole) && "a whole number the member cannot hold");
        out = static_cast<M>(whole);
    } else if constexpr (std::is_floating_point_v<M>) {
        const double real = std::get<double>(value);
        assert(rangeOf<M>().holdsReal(real) && "a real the member cannot hold");
        out = static_cast<M>(real);
    } else if constexpr (IsComponentRef<M>::value) {
        using T = typename IsComponentRef<M>::Type;
        SceneObject* target = std::get<SceneObject*>(value);
        T* found = target ? target->component<T>() : nullptr;
        if (target && !found) return false;
        out = target ? M(target->ref(), found) : M();
    } else {
        out = std::get<M>(value);
    }
    return true;
}

template <class M>
const std::type_info* componentTypeOf() {
    if constexpr (IsComponentRef<M>::value)
        return &typeid(typename IsComponentRef<M>::Type);
    else
        return nullptr;
}

// For a component field (or a list of them): whether a component is of the type expected.
template <class M>
std::function<bool(const orbivore::Component&)> componentTestOf() {
    if constexpr (IsVector<M>::value) {
        return componentTestOf<typename IsVector<M>::Element>();
    } else if constexpr (IsComponentRef<M>::value) {
        using T = typename IsComponentRef<M>::Type;
        return [](const orbivore::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    } else {
        return {};
    }
}

}  // namespace schema_detail

template <class T>
class Schema {
public:
    explicit Schema(ComponentSchema& target) : target_(target) {}

    // A field backed by a data member.
    template <class M>
    Schema& field(std::string_view name, M T::*member, std::vector<std::string> enumNames = {}) {
        return field<M>(
            name, [member](T& c) -> M& { return c.*member; }, std::move(enumNames));
    }

    // A field reached through an accessor, for values nested in a member.
    template <class M, class Access>
    Schema& field(std::string_view name, Access access, std::vector<std::string> enumNames = {}) {
        FieldSpec declaration;
        declaration.name = std::string(name);
        declaration.enumNames = std::move(enumNames);
        if constexpr (schema_detail::IsVector<M>::value && !std::is_same_v<M, std::vector<Vec2>>) {
            using E = typename schema_detail::IsVector<M>::Element;
            declaration.kind = schema_detail::kindOf<E>();
            declaration.list = true;
            declaration.range = schema_detail::rangeOf<E>();
            declaration.componentType = schema_detail::componentTypeOf<E>();
            declaration.assign = [access](orbivore::Component& c,
                                          const std::vector<const FieldValue*>& values) {
                M list;
                for (const FieldValue* v : values) {
                    E element{};
                    if (!schema_detail::convert(*v, element)) return false;
                    list.push_back(std::move(element));
                }
                access(static_cast<T&>(c)) = std::move(list);
                return true;
            };
        } else if constexpr (std::is_same_v<M, std::vector<Vec2>>) {
            declaration.kind = FieldKind::Vec2List;
            declaration.assign = [access](orbivore::Component& c,
                                          const std::vector<const FieldValue*>& values) {
                access(static_cast<T&>(c)) = std::get<std::vector<Vec2>>(*values.front());
                return true;
            };
        } else {
            declaration.kind = schema_detail::kindOf<M>();
            declaration.range = schema_detail::rangeOf<M>();
            declaration.componentType = schema_detail::componentTypeOf<M>();
            declaration.assign = [access](orbivore::Component& c,
                                          const std::vector<const FieldValue*>& values) {
                return schema_detail::convert(*values.front(), access(static_cast<T&>(c)));
            };
        }
        target_.fields.push_back(std::move(declaration));
        target_.fields.back().acceptsComponent = schema_detail::componentTestOf<M>();
        return *this;
    }

    // A field written through a setter, for a value the component keeps private:
    //     schema.fieldSetter<float>("value", [](Slider& s, float v) { s.setValue(v); });
    // Scene files set a component's fields in the order they are described, so describe a
    // setter after the fields it reads (a range before the value clamped to it).
    template <class M, class Set>
    Schema& fieldSetter(std::string_view name, Set set, std::vector<std::string> enumNames = {}) {
        FieldSpec& declaration = target_.fields.emplace_back();
        declaration.name = std::string(name);
        declaration.enumNames = std::move(enumNames);
        declaration.kind = schema_detail::kindOf<M>();
        declaration.range = schema_detail::rangeOf<M>();
        declaration.componentType = schema_detail::componentTypeOf<M>();
        declaration.acceptsComponent = schema_detail::componentTestOf<M>();
        declaration.assign = [set](orbivore::Component& c, const std::vector<const FieldValue*>& values) {
            M value{};
            if (!schema_detail::convert(*values.front(), value)) return false;
            set(static_cast<T&>(c), std::move(value));
            return true;
        };
        return *this;
    }

    Schema& handler(std::string_view name, void (T::*method)()) {
        return add(name, HandlerArgumentKind::None, [method](orbivore::Component& c, const HandlerArgument&) {
            (static_cast<T&>(c).*method)();
        });
    }
    Schema& handler(std::string_view name, void (T::*method)(std::string)) {
        return add(name, HandlerArgumentKind::Text,
                   [method](orbivore::Component& c, const HandlerArgument& a) {
                       (static_cast<T&>(c).*method)(std::get<std::string>(a));
                   });
    }
    Schema& handler(std::string_view name, void (T::*method)(float)) {
        return add(name, HandlerArgumentKind::Real,
                   [method](orbivore::Component& c, const HandlerArgument& a) {
                       (static_cast<T&>(c).*method)(std::get<float>(a));
                   });
    }

private:
    Schema& add(std::string_view name, HandlerArgumentKind kind,
                std::function<void(orbivore::Component&, const HandlerArgument&)> call) {
        target_.handlers.push_back({std::string(name), kind, std::move(call)});
        return *this;
    }
    ComponentSchema& target_;
};

// Every component class the scene files may name.
class ComponentRegistry {
public:
    // Registers T under `name`, described by its static `describe(Schema<T>&)`.
    template <class T>
    void add(std::string_view name) {
        add<T>(name, [](Schema<T>& s) { T::describe(s); });
    }
    // Registers T under `name`, described by `describe`.
    template <class T, class Describe>
    void add(std::string_view name, Describe describe) {
        ComponentSchema& schema = insert(name, typeid(T));
        schema.create = [] { return std::make_unique<T>(); };
        schema.matches = [](const orbivore::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        schema.walkedSteps = walkedStepsOf<T>();
        Schema<T> builder(schema);
        describe(builder);
    }

    const ComponentSchema* find(std::string_view name) const;
    // The registered schema of exactly this type, or nullptr.
    const ComponentSchema* find(const std::type_info& type) const;
    std::vector<std::string> names() const;

private:
    ComponentSchema& insert(std::string_view name, const std::type_info& type);
    std::map<std::string, std::unique_ptr<ComponentSchema>, std::less<>> schemas_;
};

}  // namespace orbivore
