#pragma once
// What the engine's own built-in components reach besides the platform services.

#include "platform/services.h"

namespace orbivore::engine {

class World;
class Scheduler;
class Physics2D;
class Physics3D;
class KeySteering;

struct EngineServices : Services {
    World& world;
    Scheduler& scheduler;
    Physics2D& physics;
    Physics3D& physics3d;
    KeySteering& steering;
};

// The engine always hands components an EngineServices; built-in components implemented
// here reach the engine's systems through this.
inline EngineServices& engineServices(Services& services) {
    return static_cast<EngineServices&>(services);
}

}  // namespace orbivore::engine
