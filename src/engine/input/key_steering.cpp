/*
 * Lets held keys and the stick place the pointer. Components join and leave through the engine's
 * services, and each frame the one that joined last decides, unless the mouse moved or a focus
 * panel is open. The result is written straight into Input, over the position the frame's input
 * left there.
 */
#include "engine/input/key_steering.h"

#include "engine/engine_services.h"
#include "engine/input/input_access.h"
#include "engine/input/navigation_keys.h"
#include "platform/scene_object.h"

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

void KeySteering::steer(Input& input, const Frame& frame) {
    if (frame.mouseMoved) {
        keysPlacedPointer_ = false;
        return;
    }
    if (components_.empty() || frame.focusPanelOpen) return;
    const PointerSteering& steering = *components_.back();
    const Vec2 held = heldSteering(input);
    if (held != Vec2(0, 0)) keysPlacedPointer_ = true;
    // Until a key or the stick has been used, the pointer stays where the mouse put it.
    if (!keysPlacedPointer_) return;

    Vec2& pointer = Input::EngineAccess::pointer(input);
    const SceneObject* target = steering.target.get();
    if (target && target->activeInHierarchy() && frame.camera) {
        // Placed afresh from where the target is each frame, so the pointer moves with it
        // however the camera moves, and rests on it when nothing is held.
        pointer = frame.camera->worldToScreen(target->transform().position()) + held * steering.reach;
    } else {
        // With no active target or no camera the pointer moves on from where it was: at speed 600,
        // a full push over 0.02 seconds adds 12 pixels.
        pointer += held * (steering.speed * frame.unscaledDeltaTime);
    }
    pointer = glm::clamp(pointer, Vec2(0, 0), frame.screenSize);
}

}  // namespace engine

}  // namespace orbivore
