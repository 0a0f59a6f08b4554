// Destruction at the end of the frame, scene loads and shutdown.
#include "engine/world/engine_access.h"
#include "engine/world/world.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/engine_services.h"
#include "engine/scheduling/scheduler.h"
#include "engine/world/background_load.h"
#include "engine/world/scene_library.h"

namespace orbivore::engine {

// ---------------------------------------------------------------------------------------
// Destruction

void World::destroy(ObjectRef ref, float delaySeconds) {
    // A delayed request comes back here from endFrame with a delay of zero, so both kinds end in
    // destroyQueue_ and nothing is freed inside this call.
    SceneObject* object = ref.get();
    if (!object) return;
    // pendingDestroy stays unset while the delay runs, so the object can still be destroyed
    // sooner. At time 10 a delay of 2.5 falls due at the first endFrame whose time is 12.5 or
    // more.
    if (delaySeconds > 0) {
        timedDestroys_.push_back({ref.id(), clock_.time() + delaySeconds});
        return;
    }
    // The flag keeps an object from being queued twice. The queue holds ids, not pointers, because
    // the object may go with its parent's tree before its turn.
    if (access::state(*object).pendingDestroy) return;
    access::state(*object).pendingDestroy = true;
    destroyQueue_.push_back(ref.id());
}

// Works in passes over the whole tree: disable, then destroy hooks, then freeing. The hooks of one
// object can therefore still reach the others, which this call frees only in the last pass.
void World::destroyTree(SceneObject& root) {
    // Collect first: hooks below may create or destroy other objects.
    std::vector<SceneObject*> tree{&root};
    // The vector grows while it is walked, hence the index instead of iterators. Parents come
    // before their children: a root with children A and B, and C under A, gives root, A, B, C.
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : access::children(tree[i]->transform()))
            tree.push_back(&child->object());

    for (SceneObject* object : tree) {
        // Children did not pass through destroy(), so they are marked here; a hook that asks to
        // destroy one of them is then ignored instead of queued.
        access::state(*object).pendingDestroy = true;
        if (access::state(*object).activeInHierarchy) {
            // Cleared before the components are disabled, so the object no longer counts as active
            // when their hooks look at it.
            access::state(*object).activeInHierarchy = false;
            removeFromTagIndex(*object);
            for (auto& c : access::components(*object))
                disableComponent(*c);
        }
    }
    for (SceneObject* object : tree) {
        for (auto& c : access::components(*object)) {
            // Stopped before the destroy hook runs; whatever the hook itself starts is caught in
            // the last pass.
            services_->scheduler.stopOwnedBy(*c);
            services_->scheduler.cancelCallsOwnedBy(*c);
            // A component that was never created gets no destroy hook. The mark is set before the
            // call, so a nested destruction cannot run the hook a second time.
            if (access::state(*c).created && !access::state(*c).destroyed) {
                access::state(*c).destroyed = true;
                access::Hooks::destroy(*c);
            }
        }
    }
    // Only the root can have a parent that stays, and that parent's child list must drop the
    // pointer before the transform is freed with its object.
    if (Transform* parent = access::parent(root.transform()))
        std::erase(access::children(*parent), &root.transform());
    // Backwards through the list, so children are freed before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        SceneObject* object = *it;
        for (auto& c : access::components(*object)) {
            // The entry is emptied, not erased, because the other components' liveIndex values and
            // the step lists are positions in live_. The walks skip empty entries until
            // compactLive closes them.
            live_[access::state(*c).liveIndex] = nullptr;
            liveHasGaps_ = true;
            // Only a component that has not started can wait for its start step.
            if (!access::state(*c).started) std::erase(pendingStarts_, c.get());
            // Sequences started by the destroy hooks themselves.
            services_->scheduler.stopOwnedBy(*c);
            services_->scheduler.cancelCallsOwnedBy(*c);
        }
        // Colliders that never left (a forgetful onDisable) go with their object.
        services_->physics.objectDestroyed(*object);
        // The id is copied while the object still exists. Releasing the slot first makes every
        // handle read as none before the object's destructor runs.
        ObjectId id = object->ref().id();
        orderHasGaps_ = true;
        tableWriter_.release(id);
        owned_[id.index].reset();
    }
}

// A call from inside a hook returns at once and leaves the work to the outer loop, which also
// reaches ids queued meanwhile.
void World::flushDestroys() {
    if (flushing_) return;
    flushing_ = true;
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // An id whose object already went with an earlier tree resolves to null and is skipped.
        if (SceneObject* object = table_.resolve(destroyQueue_[i])) destroyTree(*object);
    }
    destroyQueue_.clear();
    flushing_ = false;
    compactLive();
}

// The order matters: due destroys go first, then at most one scene load, and compaction comes last
// so that it also closes the gaps the load left.
void World::endFrame() {
    const double now = clock_.time();
    // With a delay of zero destroy() only queues, so timedDestroys_ does not change under this
    // loop.
    for (const TimedDestroy& timed : timedDestroys_)
        if (timed.due <= now) destroy(ObjectRef(&table_, timed.object), 0);
    // Besides the due entries this drops those whose object was destroyed before its time.
    std::erase_if(timedDestroys_,
                  [&](const TimedDestroy& t) { return t.due <= now || !table_.resolve(t.object); });
    flushDestroys();

    for (auto& pending : backgroundLoads_) {
        if (pending->finished) continue;
        // A load asked for in frame 7 is done at the first endFrame where the frame count is 8 or
        // more, never in the frame that asked.
        if (!pending->done && clock_.frameCount() > pending->askedInFrame) pending->done = true;
        // There is room for one pending load. If load() or an earlier entry has taken it, this one
        // stays in the list and tries again at the next endFrame.
        if (pending->done && pending->allowActivation() && !pendingLoad_) {
            pending->finished = true;
            pendingLoad_ = pending->sceneName;
        }
    }
    std::erase_if(backgroundLoads_, [](const auto& p) { return p->finished; });

    if (pendingLoad_) {
        // Emptied before the load runs, so a load() called by a hook of the new scene is kept for
        // the next endFrame instead of being wiped.
        std::string next = std::move(*pendingLoad_);
        pendingLoad_.reset();
        performLoad(next);
    }

    compactLive();
    // Destroyed ids stay in order_ until here. The flag spares frames without destruction the
    // sweep, and erasing keeps the rest in order.
    if (orderHasGaps_) {
        orderHasGaps_ = false;
        std::erase_if(order_, [&](ObjectId id) { return table_.resolve(id) == nullptr; });
    }
}

// Gives ids instead of pointers, so that callers can look each root up again after destroying the
// one before it. Without survivors, roots marked by keepAcrossLoads are left out.
std::vector<ObjectId> World::rootIds(bool includeSurvivors) const {
    std::vector<ObjectId> roots;
    for (ObjectId id : order_) {
        SceneObject* object = table_.resolve(id);
        if (object && !access::parent(object->transform()) &&
            (includeSurvivors || !access::state(*object).keepAcrossLoads))
            roots.push_back(id);
    }
    return roots;
}

// A second call returns at once because services_ is null by then. It is cleared last, since
// destroyTree and the sweep still need it.
void World::shutdown() {
    if (!services_) return;
    pendingLoad_.reset();
    // Resolve each root afresh: destroying one may destroy others from its hooks.
    for (ObjectId id : rootIds(true))
        if (SceneObject* object = table_.resolve(id)) destroyTree(*object);
    // Takes the objects that hooks queued during the loop above.
    flushDestroys();
    destroyQueue_.clear();
    timedDestroys_.clear();
    services_->scheduler.sweep();
    services_ = nullptr;  // an emptied world steps nothing and reaches no service again
}

// ---------------------------------------------------------------------------------------
// Scene loading

bool World::refused(std::string_view sceneName, std::string_view instead) {
    // Without a library nothing counts as refused, so callers check for the library or the name
    // first. True means the reason has been logged.
    const std::optional<std::string> refusal = library_ ? library_->refusal(sceneName) : std::nullopt;
    if (refusal)
        log_.error(fmt::format("Scene \"{}\" cannot be loaded; {}: {}", sceneName, instead, *refusal));
    return refusal.has_value();
}

// Only notes the name; the switch happens in endFrame. A later successful call in the same frame
// replaces the earlier one.
bool World::load(std::string_view sceneName) {
    if (!library_ || library_->buildIndex(sceneName) < 0) {
        log_.error(
            fmt::format("Scene \"{}\" is not in the build list; staying in \"{}\".", sceneName, sceneName_));
        return false;
    }
    if (refused(sceneName, fmt::format("staying in \"{}\"", sceneName_))) return false;
    pendingLoad_ = std::string(sceneName);
    return true;
}

bool World::load(int index) {
    std::optional<std::string> sceneName = library_ ? library_->sceneName(index) : std::nullopt;
    if (!sceneName) {
        log_.error(fmt::format("No scene at build position {}; staying in \"{}\".", index, sceneName_));
        return false;
    }
    if (refused(*sceneName, fmt::format("staying in \"{}\"", sceneName_))) return false;
    pendingLoad_ = *sceneName;
    return true;
}

bool World::inBuildList(std::string_view sceneName) const {
    // A scene that is listed but refused counts as absent here, so a true answer means load()
    // would accept it.
    return library_ && library_->buildIndex(sceneName) >= 0 && !library_->refusal(sceneName);
}

// The result is never null: a request that cannot be met comes back already finished and does not
// enter backgroundLoads_.
std::shared_ptr<BackgroundLoad> World::loadInBackground(std::string_view sceneName) {
    auto pending = std::make_shared<PendingBackgroundLoad>(std::string(sceneName), clock_.frameCount());
    if (!library_ || library_->buildIndex(sceneName) < 0) {
        log_.error(fmt::format("Scene \"{}\" is not in the build list; the background load does nothing.",
                               sceneName));
        pending->finished = true;
        return pending;
    }
    if (refused(sceneName, "the background load does nothing")) {
        pending->finished = true;
        return pending;
    }
    // The entry is shared with the caller, so endFrame sees a later change to its activation
    // setting.
    backgroundLoads_.push_back(pending);
    return pending;
}

void World::keepAcrossLoads(ObjectRef ref) {
    SceneObject* object = ref.get();
    if (!object) return;
    if (access::parent(object->transform())) {
        log_.warning(fmt::format("\"{}\" is not a root object; keeping its root across loads instead.",
                                 object->name()));
        // rootIds looks at the mark on roots only, so a mark on a child would not save it.
        while (access::parent(object->transform()))
            object = &access::parent(object->transform())->object();
    }
    access::state(*object).keepAcrossLoads = true;
}

// Unlike load() this switches before it returns: pointers to the old scene's objects are dead
// afterwards, while handles read as none.
bool World::loadNow(std::string_view sceneName) {
    if (!library_ || library_->buildIndex(sceneName) < 0) {
        log_.error(fmt::format("Scene \"{}\" is not in the build list.", sceneName));
        return false;
    }
    if (refused(sceneName, "nothing is loaded")) return false;
    performLoad(std::string(sceneName));
    return sceneName_ == sceneName;
}

// Callers must have found the name in the library. Listeners of beforeLoad_ still see the old
// objects; those of afterLoad_ run once the build has ended.
void World::performLoad(const std::string& sceneName) {
    beforeLoad_.raise();
    // Every object of the old scene goes, but the ones marked to survive.
    for (ObjectId id : rootIds(false))
        if (SceneObject* object = table_.resolve(id)) destroyTree(*object);
    // Objects queued by the destroy hooks must go before the new scene is built.
    flushDestroys();
    timedDestroys_.clear();

    const std::string previous = sceneName_;
    sceneName_ = sceneName;
    buildIndex_ = library_->buildIndex(sceneName);
    // A failed build is logged and the load still runs to its end, with the new name and index
    // already set.
    if (Result<void> built = library_->build(sceneName, *this); !built) {
        log_.error(fmt::format("Loading scene \"{}\" failed: {}", sceneName, built.error()));
    }
    loads_.push_back(sceneName);

    afterLoad_.raise(buildIndex_);
}

}  // namespace orbivore::engine
