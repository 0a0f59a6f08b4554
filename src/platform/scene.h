#pragma once
// The running scene as game code sees it: signal lookups by tag, spawning object templates,
// destroying objects, loading scenes.
//
// Signals: a component raises a state by showing an object that carries the state's tag
// and clears it by hiding or destroying that object; consumers look the tag up every time
// they run. Lookups are answered from an index of active objects by tag, never by scanning
// every object, so they are cheap enough for every frame step.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/notification.h"
#include "platform/object_ref.h"
#include "platform/scene_object.h"

namespace orbivore {

// A scene loading in the background. It is ready from the end of the frame after the one
// that asked for it; it then replaces the running scene at the end of the first frame in
// which activation is allowed (the default).
class BackgroundLoad {
public:
    virtual ~BackgroundLoad() = default;
    virtual void setAllowActivation(bool allow) = 0;
    virtual bool allowActivation() const = 0;
    virtual bool isDone() const = 0;  // loading finished (activation may still be held back)
};

class Scene {
public:
    virtual ~Scene() = default;

    // The tag lookup: one active object with this tag, or none.
    virtual ObjectRef find(std::string_view tag) const = 0;
    bool exists(std::string_view tag) const { return static_cast<bool>(find(tag)); }
    // The all-with-tag lookup: every active object with this tag (possibly none), in the
    // order they became active.
    virtual std::vector<ObjectRef> findAll(std::string_view tag) const = 0;
    virtual std::size_t count(std::string_view tag) const = 0;
    // The first active object with this name, or none. For tools and tests; game code
    // meets other objects through tags and scene-configured fields.
    virtual ObjectRef findByName(std::string_view name) const = 0;

    // Spawns an active copy of the template. The copy is named after the template with the
    // suffix "(Clone)"; references inside the template to itself or its children point at
    // the copy's own objects. The stored skin purchases are keyed by such names
    // ("Ember(Clone)"), so the suffix is part of the store's format: never change it.
    virtual ObjectRef spawn(const TemplateRef& objectTemplate, Vec3 position,
                            Quat rotation = identityRotation()) = 0;
    // Spawns an active copy where the template itself places its root (its position and
    // rotation as written).
    virtual ObjectRef spawnAsPlaced(const TemplateRef& objectTemplate) = 0;
    // Destroys the object (and its children) at the end of this frame, or once `delaySeconds`
    // of scaled time have passed. With several requests the earliest one takes effect.
    virtual void destroy(ObjectRef object, float delaySeconds = 0) = 0;

    // Replaces the running scene at the end of this frame. Returns whether the load was
    // accepted: a name or build position that no scene has is refused, logged as an error
    // naming it, and the current scene goes on. Of several accepted loads in one frame the
    // last one is made.
    virtual bool load(std::string_view sceneName) = 0;
    virtual bool load(int buildIndex) = 0;
    // Whether a scene of this name is in the build list, so that `load` would accept it (a
    // scene whose file was set aside as bad is not). For menus that show what is not there
    // yet instead of offering a load that would be refused.
    virtual bool inBuildList(std::string_view sceneName) const = 0;
    virtual std::shared_ptr<BackgroundLoad> loadInBackground(std::string_view sceneName) = 0;
    // Marks a root object to survive scene loads (with its children).
    virtual void keepAcrossLoads(ObjectRef object) = 0;

    virtual const std::string& name() const = 0;  // of the running scene
    virtual int buildIndex() const = 0;           // of the running scene in the build list

    // The after-load notification: raised after each scene load, once the new scene's
    // objects are placed, with the loaded scene's build position. Components of the new
    // scene that connect in their creation or enable step hear the load of their own scene.
    virtual Listeners<int>& afterLoad() = 0;
};

}  // namespace orbivore
