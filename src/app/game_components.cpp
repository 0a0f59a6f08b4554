#include "app/game_components.h"

#include "arena/register_arena.h"
#include "platform/schema.h"

namespace orbivore::app {

// Each subsystem that adds components adds its register call here, and nowhere else: a
// scene file naming a component that was never registered fails to open.
void registerGameComponents(ComponentRegistry& registry) {
    registerArenaComponents(registry);
}

}  // namespace orbivore::app
