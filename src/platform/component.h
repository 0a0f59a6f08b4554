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
//   scene loaded     onSceneLoaded(buildIndex)  after each scene load, on every live component
// The frame order is documented in docs/architecture.md.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/object_ref.h"
#include "platform/scene_object.h"
#include "platform/services.h"
#include "platform/time.h"

namespace orbivore {

namespace engine {
class World;
}

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    ObjectRef objectRef() const { return object_->ref(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

    // Services of the platform.
    Scene& scene() const { return services_->scene; }
    Clock& time() const { return services_->clock; }
    Input& input() const { return services_->input; }
    PreferenceStore& prefs() const { return services_->prefs; }
    Log& log() const { return services_->log; }
    Random& random() const { return services_->random; }
    Rendering& rendering() const { return services_->rendering; }
    Audio& audio() const { return services_->audio; }
    Interface& ui() const { return services_->ui; }
    Advertising& ads() const { return services_->ads; }
    GameServices& gameServices() const { return services_->gameServices; }
    Application& app() const { return services_->app; }
    Services& services() const { return *services_; }

    // Timed sequences (see platform/time.h). The sequence runs at once up to its first
    // wait; it belongs to this component.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    // Repeating and delayed calls in scaled time, registered under an operation name.
    // A repeating call fires once for every interval that has passed, so an interval
    // shorter than a frame fires several times in that frame (at most 1000 times), in
    // the timed-sequence phase. Calls do not fire while the object is hidden.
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
    virtual void onSceneLoaded(int /*buildIndex*/) {}
    // Pointer events on interface elements of this object.
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
    virtual void onPointerClick() {}
    virtual void onPointerDragBegin() {}
    virtual void onPointerDragEnd() {}

private:
    friend class engine::World;
    SceneObject* object_ = nullptr;
    Services* services_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledNotified_ = false;  // onEnable ran more recently than onDisable
    bool started_ = false;
    bool destroyed_ = false;
    std::uint32_t liveIndex_ = 0;  // position in the world's walk list
};

}  // namespace orbivore
