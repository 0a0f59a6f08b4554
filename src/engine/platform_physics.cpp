/*
 * Enters a 2D collider into the physics world when it is enabled and removes it when disabled.
 */
#include "engine/engine_services.h"
#include "engine/physics2d.h"
#include "platform/physics.h"

namespace orbivore {

void Collider2D::onEnable() {
    engine::engineServices(services()).physics.add(*this);
}
void Collider2D::onDisable() {
    engine::engineServices(services()).physics.remove(*this);
}

}  // namespace orbivore
