// The walks over live components, contact and pointer delivery.
#include "engine/world.h"


#include "engine/engine_services.h"

namespace orbivore::engine {

// ---------------------------------------------------------------------------------------
// Steps

template <class Hook>
void World::walk(Hook hook) {
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        hook(*c);
    }
}

void World::runStartSteps() {
    // Start steps may enable further components; those start in this same flush.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->onStart();
    }
    pendingStarts_.clear();
}

void World::runPhysicsSteps() {
    walk([](Component& c) { c.onPhysicsStep(); });
}

void World::runFrameSteps() {
    walk([](Component& c) { c.onFrame(); });
}

void World::runLateFrameSteps() {
    walk([](Component& c) { c.onLateFrame(); });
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
        for (std::size_t i = 0; i < a->components_.size() && pair.b.get(); ++i)
            a->components_[i]->onTriggerContact2D(*b);
        for (std::size_t i = 0; i < b->components_.size() && pair.a.get(); ++i)
            b->components_[i]->onTriggerContact2D(*a);
    }
}

void World::sendContact3D(SceneObject& a, SceneObject& b) {
    for (std::size_t i = 0; i < a.components_.size(); ++i)
        a.components_[i]->onTriggerContact3D(b);
    for (std::size_t i = 0; i < b.components_.size(); ++i)
        b.components_[i]->onTriggerContact3D(a);
}

void World::sendPointerEvent(SceneObject& object, PointerEvent event) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.isActiveAndEnabled()) continue;
        switch (event) {
            case PointerEvent::Enter:
                c.onPointerEnter();
                break;
            case PointerEvent::Exit:
                c.onPointerExit();
                break;
            case PointerEvent::Click:
                c.onPointerClick();
                break;
            case PointerEvent::DragBegin:
                c.onPointerDragBegin();
                break;
            case PointerEvent::DragEnd:
                c.onPointerDragEnd();
                break;
        }
    }
}

}  // namespace orbivore::engine
