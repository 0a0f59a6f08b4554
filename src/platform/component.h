#pragma once
// The base of every component: a piece of game logic attached to a scene object.
//
// Hook order, for each component of an object, in the object's component order:
//   creation step   onCreate()   once, when the object is first active in the scene (at load
//                                 or spawn, or at its first showing if placed hidden)
//   enabled          onEnable()   right after the creation step, and whenever the component
//                                 or its object becomes active and enabled again
//   start step       onStart()    once, before the component's first physics or frame step
//   physics step     onPhysicsStep()   every fixed 0.02 s step of scaled time
//   trigger contact  onTriggerContact2D(other) / onTriggerContact3D(other), after a physics
//                                 step, when another collider starts to overlap this object's;
//                                 reaches every component of the object, disabled ones too
//   frame step       onFrame()    every frame while active and enabled
//   late step        onLateFrame()
//   disabled         onDisable()  when the component or its object stops being active and
//                                 enabled, and before destruction
//   destruction      onDestroy()  once, when the object is destroyed (if it was ever created)
// The frame order is documented in docs/architecture.md.
//
// Notifications (platform/notification.h: the after-load notification `scene().afterLoad()`,
// the rewarded video's reward, the game services' start-up, class-wide ones): keep the
// Connection that `connect` returns as a member. It is dropped with the component, so a
// destroyed component is never called. A listener that must also stop while disabled
// connects in onEnable and drops the connection in onDisable (`connection_ = {};`).
//
// Class-wide values (platform/class_wide.h): `classWide<MyComponent::ClassWide>()`, one for
// the whole game, kept across scene loads.

#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/class_wide.h"
#include "platform/notification.h"
#include "platform/object_ref.h"
#include "platform/scene_object.h"
#include "platform/services.h"
#include "platform/time.h"

namespace orbivore {

// The steps the world walks, as bits of a mask (see platform/step_overrides.h).
namespace walked_steps {
constexpr std::uint8_t kPhysics = 1;
constexpr std::uint8_t kFrame = 2;
constexpr std::uint8_t kLateFrame = 4;
constexpr std::uint8_t kAll = kPhysics | kFrame | kLateFrame;
}  // namespace walked_steps

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *state_.object; }
    Transform& transform() const { return state_.object->transform(); }
    ObjectRef objectRef() const { return state_.object->ref(); }

    bool enabled() const { return state_.enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const {
        return state_.enabled && state_.object && state_.object->activeInHierarchy();
    }

    // Services of the platform.
    Scene& scene() const { return state_.services->scene; }
    Clock& time() const { return state_.services->clock; }
    Input& input() const { return state_.services->input; }
    PreferenceStore& prefs() const { return state_.services->prefs; }
    Log& log() const { return state_.services->log; }
    Random& random() const { return state_.services->random; }
    Rendering& rendering() const { return state_.services->rendering; }
    Audio& audio() const { return state_.services->audio; }
    Interface& ui() const { return state_.services->ui; }
    Advertising& ads() const { return state_.services->ads; }
    GameServices& gameServices() const { return state_.services->gameServices; }
    Application& app() const { return state_.services->app; }
    Services& services() const { return *state_.services; }

    // The class-wide values of type T (see platform/class_wide.h).
    template <class T>
    T& classWide() const {
        assert(state_.services && "classWide needs a component attached to a scene object");
        return state_.services->classWide.get<T>();
    }

    // Timed sequences (see platform/time.h). The sequence runs at once up to its first
    // wait; it belongs to this component.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    // Repeating and delayed calls in scaled time, registered under an operation name.
    // A repeating call fires once for every interval that has passed, so an interval
    // shorter than a frame fires several times in that frame (at most 1000 times), in
    // the timed-sequence phase. Neither kind runs while the object is hidden: a repeating
    // call skips the fires that fall due meanwhile (its schedule runs on), and a delayed
    // call that falls due meanwhile waits and runs once when the object is shown again.
    // Cancelling by name stops every call of this component under that name, and only those.
    void repeatCall(std::string_view name, double firstDelay, double interval, std::function<void()> call);
    void delayCall(std::string_view name, double delay, std::function<void()> call);
    void cancelCall(std::string_view name);
    bool callPending(std::string_view name) const;

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onTriggerContact2D(SceneObject& /*other*/) {}
    virtual void onTriggerContact3D(SceneObject& /*other*/) {}
    virtual void onDestroy() {}
    // Pointer events on interface elements of this object.
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
    virtual void onPointerClick() {}
    virtual void onPointerDragBegin() {}
    virtual void onPointerDragEnd() {}

public:
    // The engine's way into the lifecycle state below and the hooks above. It is defined by
    // the engine alone (engine/world/engine_access.h); game code never names it.
    struct EngineAccess;

private:
    struct State {
        SceneObject* object = nullptr;
        Services* services = nullptr;
        bool enabled = true;
        bool created = false;
        bool enabledNotified = false;  // onEnable ran more recently than onDisable
        bool started = false;
        bool destroyed = false;
        // The walked steps the class overrides; the world walks each over those that have it.
        std::uint8_t walkedSteps = walked_steps::kAll;
        std::uint32_t liveIndex = 0;  // position in the world's list of live components
    };
    State state_;
};

}  // namespace orbivore
