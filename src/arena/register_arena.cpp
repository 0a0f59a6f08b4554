/*
 * Ties each arena component type to the name it is registered under.
 */
#include "arena/register_arena.h"

#include "arena/chrono.h"
#include "arena/field_fence.h"
#include "arena/move.h"
#include "arena/move_final.h"
#include "arena/movenew.h"
#include "arena/timer_destroy.h"
#include "arena/timer_script.h"
#include "platform/schema.h"

namespace orbivore {

void registerArenaComponents(ComponentRegistry& registry) {
    // The string is independent of the C++ class name: changing it would break the match with
    // scene files that use the old one.
    registry.add<Move>("Move");
    registry.add<Movenew>("Movenew");
    registry.add<moveFinal>("moveFinal");
    registry.add<Chrono>("Chrono");
    registry.add<TimerScript>("TimerScript");
    registry.add<TimerDestroy>("TimerDestroy");
    registry.add<FieldFence>("FieldFence");
}

}  // namespace orbivore
