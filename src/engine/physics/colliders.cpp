/*
 * Enabling a collider or solid box enters it in the 2D or 3D physics world and disabling takes it
 * out; character moves are resolved by the 3D world, then applied to the transform.
 */
#include "engine/engine_services.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics3d.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace orbivore {

void Collider2D::onEnable() {
    engine::engineServices(services()).physics.add(*this);
}
void Collider2D::onDisable() {
    engine::engineServices(services()).physics.remove(*this);
}

void Collider3D::onEnable() {
    engine::engineServices(services()).physics3d.add(*this);
}
void Collider3D::onDisable() {
    engine::engineServices(services()).physics3d.remove(*this);
}

void SolidBox::onEnable() {
    engine::engineServices(services()).physics3d.add(*this);
}
void SolidBox::onDisable() {
    engine::engineServices(services()).physics3d.remove(*this);
}

MoveContacts CharacterMover::move(Vec3 displacement) {
    if (!isActiveAndEnabled()) {
        if (!warnedInactive_)
            log().warning(
                "CharacterMover on \"" + object().name() +
                "\" was asked to move while hidden or disabled; show and enable it first. It stays put.");
        warnedInactive_ = true;
        // Returns empty contacts but leaves contacts_ holding those of the last move that ran.
        return {};
    }
    const engine::CapsuleMove moved =
        engine::engineServices(services()).physics3d.moveCapsule(*this, displacement);
    // Adds the distance actually travelled, not the one requested: asked for 5 and stopped after
    // 2, the object moves 2.
    transform().setPosition(transform().position() + moved.displacement);
    contacts_ = moved.contacts;
    return contacts_;
}

}  // namespace orbivore
