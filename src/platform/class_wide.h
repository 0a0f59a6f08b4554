#pragma once
// Class-wide values: state that belongs to a component class rather than to one of its
// components (the pause menus' flags, the loading flow's level name, a class-wide
// notification, the surviving music object).
//
// Each component class that has such values declares one small struct for them, by
// convention nested and named `ClassWide`:
//
//     class PauseMenu2 : public Component {
//     public:
//         struct ClassWide {
//             bool GameIsPaused = false;
//         };
//     };
//
// and reaches it with `classWide<PauseMenu2::ClassWide>()` (platform/component.h). The
// values are kept by type: the first use default-constructs the struct, every later use in
// the same game gets the same one. The engine owns them, so they last for the life of the
// game: scene loads keep them, and a new engine (a new game, a test, a replay) starts from
// fresh ones. Nothing here is shared between engines.

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace orbivore {

class ClassWideValues {
public:
    ClassWideValues() = default;
    ClassWideValues(const ClassWideValues&) = delete;
    ClassWideValues& operator=(const ClassWideValues&) = delete;

    // The values of type T, made on first use.
    template <class T>
    T& get() {
        static_assert(std::is_default_constructible_v<T>, "class-wide values start default-constructed");
        auto& slot = values_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Holder<T>>();
        return static_cast<Holder<T>&>(*slot).value;
    }

    // Whether T's values were made yet (for tests and tools).
    template <class T>
    bool contains() const {
        return values_.count(std::type_index(typeid(T))) != 0;
    }

private:
    struct Value {
        virtual ~Value() = default;
    };
    template <class T>
    struct Holder final : Value {
        T value{};
    };
    // Each value has its own allocation: a reference handed out stays valid while others are added.
    std::unordered_map<std::type_index, std::unique_ptr<Value>> values_;
};

}  // namespace orbivore
