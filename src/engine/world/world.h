#pragma once
// The world: every scene object of the process, the tag index behind the signal lookups,
// the component lifecycle, deferred destruction and scene loading.
//
// Design note.
// - Objects live in slots of the handle table; handles carry a generation, so a destroyed
//   object reads as none everywhere at once.
// - Walks (physics, frame and late steps) go by index over a list per step, of the live
//   components whose class overrides that step (platform/step_overrides.h finds them when
//   the class is registered or added), in creation order, up to the length the list had
//   when the walk began: components added during a walk wait for the next walk, and each
//   component's active-and-enabled state is tested when its turn comes, so hiding or
//   spawning inside a step never disturbs the walk in progress. Destruction is deferred to
//   the end of the frame, so no component goes away during a walk.
// - The step lists hold places in the list of live components, whose destroyed entries are
//   null until it is compacted: only after something was removed, and never during a walk.
// - The tag index holds active objects only, in the order they became active; it changes
//   whenever an object's active-in-hierarchy state or tag changes.
// - Start steps run in a flush before each physics step, before the frame steps and before
//   the late steps, for every component enabled since the last flush that has not started.

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics2d.h"
#include "engine/world/blueprint.h"
#include "engine/world/handle_table.h"
#include "engine/world/tag_index.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/step_overrides.h"
#include "platform/time.h"

namespace orbivore::engine {

struct EngineServices;
class SceneLibrary;

struct Placement {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

class World final : public Scene, public ObjectHost {
public:
    World(const Clock& clock, Log& log);
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Scene
    ObjectRef find(std::string_view tag) const override;
    std::vector<ObjectRef> findAll(std::string_view tag) const override;
    // Visits each object findAll would list, in its order, without making the list: for a
    // reader that looks at every one of them each frame. `visit` changes nothing of the world.
    template <class Visit>
    void forEachWithTag(std::string_view tag, Visit&& visit) const {
        tagIndex_.forEach(
            tag, [](std::size_t) {},
            [&](ObjectId id) {
                SceneObject* object = table_.resolve(id);
                assert(object && "the tag index holds only living objects");
                visit(*object);
            });
    }
    std::size_t count(std::string_view tag) const override;
    ObjectRef findByName(std::string_view name) const override;
    ObjectRef spawn(const TemplateRef& objectTemplate, Vec3 position,
                    Quat rotation = identityRotation()) override;
    ObjectRef spawnAsPlaced(const TemplateRef& objectTemplate) override;
    void destroy(ObjectRef object, float delaySeconds = 0) override;
    bool load(std::string_view sceneName) override;
    bool load(int buildIndex) override;
    bool inBuildList(std::string_view sceneName) const override;
    std::shared_ptr<BackgroundLoad> loadInBackground(std::string_view sceneName) override;
    void keepAcrossLoads(ObjectRef object) override;
    const std::string& name() const override { return sceneName_; }
    int buildIndex() const override { return buildIndex_; }
    Listeners<int>& afterLoad() override { return afterLoad_; }
    // Raised at the start of every scene load, the first one included, while the old
    // scene's objects are all still there: what a stay in a scene ended with can be seen.
    Listeners<>& beforeLoad() { return beforeLoad_; }

    // Building objects in code (tests, tools). The object is placed at once: an active one
    // runs its creation steps as its components are added.
    SceneObject& createObject(std::string name, std::string tag = "Untagged", SceneObject* parent = nullptr,
                              bool active = true);
    Component& addComponent(SceneObject& object, std::unique_ptr<Component> component);
    template <class T>
    T& addComponent(SceneObject& object, const std::function<void(T&)>& configure = {}) {
        auto component = std::make_unique<T>();
        setWalkedSteps(*component, walkedStepsOf<T>());
        if (configure) {
            // Fields are configured before the creation step, as a scene file does.
            attach(object, *component);
            configure(*component);
            return static_cast<T&>(adopt(object, std::move(component)));
        }
        return static_cast<T&>(addComponent(object, std::move(component)));
    }

    // Builds blueprint nodes into objects: all objects first, then their fields, then they
    // are placed (creation and enable steps). Returns the roots, in order.
    // `beforePlacement`, when given, sees every new object in node order once their fields
    // are set and before any creation step runs: the scene files point template links at
    // the scene's objects there, so a component that spawns in its creation step finds them.
    using BeforePlacement = std::function<void(const std::vector<ObjectRef>& created)>;
    std::vector<ObjectRef> instantiate(const std::vector<NodeBlueprint>& nodes,
                                       const std::optional<Placement>& rootPlacement, bool cloneNames,
                                       const BeforePlacement& beforePlacement = {});

    // ObjectHost: called by SceneObject, Transform and Component.
    void setActive(SceneObject& object, bool active) override;
    void setEnabled(Component& component, bool enabled) override;
    void setParent(Transform& child, Transform* parent) override;
    void retag(SceneObject& object, std::string tag) override;
    void transformMoved(Transform& transform) override;

    // Frame phases, in the engine's order.
    void runStartSteps();
    void runPhysicsSteps();
    // Delivers contacts that began. A pair without collider memberships (made by hand, as
    // tests and tools do) counts as long as both objects are active.
    void deliverContacts2D(const std::vector<ContactPair>& contacts);
    void runFrameSteps();
    void runLateFrameSteps();
    // Timed destructions that fell due, pending destructions, then a requested scene load.
    void endFrame();

    // Loads a scene at once (start-up). False, with the error logged, when it failed.
    bool loadNow(std::string_view sceneName);
    // Disables and destroys every object (application end).
    void shutdown();

    // Pointer events on an interface element's object.
    enum class PointerEvent { Enter, Exit, Click, DragBegin, DragEnd };
    void sendPointerEvent(SceneObject& object, PointerEvent event);
    void sendContact3D(SceneObject& a, SceneObject& b);

    const ObjectTable& table() const { return table_; }
    // Every live object, in creation order.
    std::vector<SceneObject*> objects() const;
    std::size_t objectCount() const;
    const std::vector<std::string>& loadHistory() const { return loads_; }
    template <class Fn>
    void forEachLiveComponent(Fn&& fn) const {
        for (Component* c : live_)
            if (c) fn(*c);
    }

private:
    // Only the engine hands the world its services and its library: it owns both and
    // empties the world before either goes, so neither pointer can dangle.
    friend class Engine;
    void setServices(EngineServices& services) { services_ = &services; }
    void setLibrary(SceneLibrary* library) { library_ = library; }

    class PendingBackgroundLoad;
    struct TimedDestroy {
        ObjectId object;
        double due;
    };

    static void setWalkedSteps(Component& component, std::uint8_t steps);
    SceneObject& newObject(std::string name, std::string tag);
    void addToWalks(Component& component);
    void compactLive();
    void attach(SceneObject& object, Component& component);
    Component& adopt(SceneObject& object, std::unique_ptr<Component> component);
    void place(SceneObject& object);
    void refreshHierarchy(SceneObject& object);
    void activated(SceneObject& object);
    void deactivated(SceneObject& object);
    void enableComponent(Component& component);
    void disableComponent(Component& component);
    void destroyTree(SceneObject& root);
    void flushDestroys();
    void performLoad(const std::string& sceneName);
    // True, with the library's reason and `instead` logged, when the scene cannot be built.
    bool refused(std::string_view sceneName, std::string_view instead);
    std::vector<ObjectId> rootIds(bool includeSurvivors) const;
    void addToTagIndex(SceneObject& object);
    void removeFromTagIndex(SceneObject& object);
    FieldValue resolve(const ValueSource& source, const FieldSpec& declaration,
                       const std::vector<SceneObject*>& created);
    HandlerBinding makeBinding(const BindingBlueprint& binding, const std::vector<SceneObject*>& created);
    template <class Hook>
    void walk(const std::vector<std::uint32_t>& steps, Hook hook);

    const Clock& clock_;
    Log& log_;
    EngineServices* services_ = nullptr;
    SceneLibrary* library_ = nullptr;

    ObjectTable table_;
    ObjectTableWriter tableWriter_{table_};
    std::vector<std::unique_ptr<SceneObject>> owned_;  // by slot index
    std::vector<ObjectId> order_;  // creation order; compacted at a frame's end after a removal
    bool orderHasGaps_ = false;

    TagIndex tagIndex_{table_};

    std::vector<Component*> live_;  // creation order; destroyed entries are null until compaction
    // Places in live_ of the components with each walked step, in creation order.
    std::vector<std::uint32_t> physicsWalk_;
    std::vector<std::uint32_t> frameWalk_;
    std::vector<std::uint32_t> lateFrameWalk_;
    bool liveHasGaps_ = false;  // something was removed since the last compaction
    int walkDepth_ = 0;         // walks in progress; live_ is not compacted during one
    std::vector<Component*> pendingStarts_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    bool flushing_ = false;

    std::string sceneName_;
    int buildIndex_ = -1;
    std::optional<std::string> pendingLoad_;
    std::vector<std::shared_ptr<PendingBackgroundLoad>> backgroundLoads_;
    std::vector<std::string> loads_;
    Notification<> beforeLoad_;
    Notification<int> afterLoad_;
};

}  // namespace orbivore::engine
