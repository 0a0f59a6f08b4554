#pragma once
// Which of the walked steps (physics, frame, late frame) a component class overrides, found
// at compile time, so that the world walks each step over the components that have it and
// never calls an empty hook.
//
// How: a class derived from T names each hook through itself. Lookup finds the nearest
// declaration, so `&Probe::onFrame` has the type `void (Component::*)()` exactly when
// neither T nor any class between it and Component declares onFrame. The probe may name
// T's protected overrides, being derived from T. A class it cannot derive from (final) or a
// hook it cannot name (a private override) counts as overriding: walking an empty hook only
// costs time, missing one would lose a step.

#include <cstdint>
#include <type_traits>

#include "platform/component.h"

namespace orbivore {

namespace step_overrides_detail {

using Hook = void (Component::*)();

template <class T>
struct Probe : T {
    static constexpr std::uint8_t mask() {
        std::uint8_t steps = 0;
        if constexpr (requires { &Probe::onPhysicsStep; }) {
            if (!std::is_same_v<decltype(&Probe::onPhysicsStep), Hook>) steps |= walked_steps::kPhysics;
        } else {
            steps |= walked_steps::kPhysics;
        }
        if constexpr (requires { &Probe::onFrame; }) {
            if (!std::is_same_v<decltype(&Probe::onFrame), Hook>) steps |= walked_steps::kFrame;
        } else {
            steps |= walked_steps::kFrame;
        }
        if constexpr (requires { &Probe::onLateFrame; }) {
            if (!std::is_same_v<decltype(&Probe::onLateFrame), Hook>) steps |= walked_steps::kLateFrame;
        } else {
            steps |= walked_steps::kLateFrame;
        }
        return steps;
    }
};

}  // namespace step_overrides_detail

// The walked steps T overrides, as a mask of walked_steps bits.
template <class T>
constexpr std::uint8_t walkedStepsOf() {
    static_assert(std::is_base_of_v<Component, T>, "walkedStepsOf needs a component class");
    if constexpr (std::is_final_v<T>)
        return walked_steps::kAll;
    else
        return step_overrides_detail::Probe<T>::mask();
}

}  // namespace orbivore
