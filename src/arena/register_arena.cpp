#include "arena/register_arena.h"

#include "platform/schema.h"

namespace orbivore {

void registerArenaComponents(ComponentRegistry& /*registry*/) {}

}  // namespace orbivore
