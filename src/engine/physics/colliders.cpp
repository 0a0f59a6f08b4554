#include "engine/engine_services.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics3d.h"
#include "platform/physics.h"

namespace orbivore {

void Collider2D::onEnable() {
    engine::engineServices(services()).physics.add(*this);
}
void Collider2D::onDisable() {
    engine::engineServices(services()).physics.remove(*this);
}

void SphereTrigger::onEnable() {
    engine::engineServices(services()).physics3d.add(*this);
}
void SphereTrigger::onDisable() {
    engine::engineServices(services()).physics3d.remove(*this);
}

}  // namespace orbivore
