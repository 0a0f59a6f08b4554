// The walks over live components, contact and pointer delivery.
#include "engine/world/engine_access.h"
#include "engine/world/world.h"

#include "engine/engine_services.h"

namespace orbivore::engine {

// ---------------------------------------------------------------------------------------
// Steps

template <class Hook>
void World::walk(const std::vector<std::uint32_t>& steps, Hook hook) {
    // Holds compaction off while the walk goes on, hooks returning or not.
    struct Walking {
        int& depth;
        explicit Walking(int& d) : depth(d) { ++depth; }
        ~Walking() { --depth; }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;
    } walking(walkDepth_);
    const std::size_t n = steps.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[steps[i]];
        if (!c || !access::state(*c).started || !c->isActiveAndEnabled()) continue;
        hook(*c);
    }
}

void World::runStartSteps() {
    // Start steps may enable further components; those start in this same flush.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (access::state(*c).started || access::state(*c).destroyed || !c->isActiveAndEnabled()) continue;
        access::state(*c).started = true;
        access::Hooks::start(*c);
    }
    pendingStarts_.clear();
}

void World::runPhysicsSteps() {
    walk(physicsWalk_, [](Component& c) { access::Hooks::physicsStep(c); });
}

void World::runFrameSteps() {
    walk(frameWalk_, [](Component& c) { access::Hooks::frame(c); });
}

void World::runLateFrameSteps() {
    walk(lateFrameWalk_, [](Component& c) { access::Hooks::lateFrame(c); });
}

void World::deliverContacts2D(const std::vector<ContactPair>& contacts) {
    for (const ContactPair& pair : contacts) {
        SceneObject* a = pair.a.get();
        SceneObject* b = pair.b.get();
        // An object hidden or destroyed since the step took no part in it, nor did a collider
        // disabled since (its object may still be active).
        if (!a || !b || !a->activeInHierarchy() || !b->activeInHierarchy()) continue;
        const bool fromPhysics = pair.membershipA != 0 || pair.membershipB != 0;
        if (fromPhysics && !services_->physics.collidersPresent(pair)) continue;
        // Both halves are delivered even if the first one hides the other object.
        for (std::size_t i = 0; i < access::components(*a).size() && pair.b.get(); ++i)
            access::Hooks::contact2D(*access::components(*a)[i], *b);
        for (std::size_t i = 0; i < access::components(*b).size() && pair.a.get(); ++i)
            access::Hooks::contact2D(*access::components(*b)[i], *a);
    }
}

void World::sendContact3D(SceneObject& a, SceneObject& b) {
    for (std::size_t i = 0; i < access::components(a).size(); ++i)
        access::Hooks::contact3D(*access::components(a)[i], b);
    for (std::size_t i = 0; i < access::components(b).size(); ++i)
        access::Hooks::contact3D(*access::components(b)[i], a);
}

void World::sendPointerEvent(SceneObject& object, PointerEvent event) {
    for (std::size_t i = 0; i < access::components(object).size(); ++i) {
        Component& c = *access::components(object)[i];
        if (!c.isActiveAndEnabled()) continue;
        switch (event) {
            case PointerEvent::Enter:
                access::Hooks::pointerEnter(c);
                break;
            case PointerEvent::Exit:
                access::Hooks::pointerExit(c);
                break;
            case PointerEvent::Click:
                access::Hooks::pointerClick(c);
                break;
            case PointerEvent::DragBegin:
                access::Hooks::pointerDragBegin(c);
                break;
            case PointerEvent::DragEnd:
                access::Hooks::pointerDragEnd(c);
                break;
        }
    }
}

}  // namespace orbivore::engine
