#include "engine/input/key_steering.h"

#include "engine/engine_services.h"
#include "engine/input/input_access.h"
#include "engine/input/navigation_keys.h"

namespace orbivore {

void PointerSteering::onEnable() {
    engine::engineServices(services()).steering.add(*this);
}

void PointerSteering::onDisable() {
    engine::engineServices(services()).steering.remove(*this);
}

namespace engine {

void KeySteering::add(PointerSteering& steering) {
    components_.emplace_back(steering.objectRef(), &steering);
}

void KeySteering::remove(PointerSteering& steering) {
    std::erase_if(components_,
                  [&](const ComponentRef<PointerSteering>& held) { return held.get() == &steering; });
}

void KeySteering::steer(Input& input, MouseMoved mouseMoved, float unscaledDeltaTime, Vec2 screenSize) const {
    if (components_.empty() || mouseMoved == MouseMoved::Yes) return;
    const Vec2 direction = heldSteering(input);
    if (direction == Vec2(0, 0)) return;
    Vec2& pointer = Input::EngineAccess::pointer(input);
    pointer += direction * (components_.back()->speed * unscaledDeltaTime);
    pointer = glm::clamp(pointer, Vec2(0, 0), screenSize);
}

}  // namespace engine

}  // namespace orbivore
