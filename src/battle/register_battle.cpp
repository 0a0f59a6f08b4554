#include "battle/register_battle.h"

#include "battle/battle_spawn.h"
#include "battle/new_alien_spawn.h"
#include "battle/orbit.h"
#include "battle/random_debris_new.h"
#include "battle/spawnlifetime2.h"
#include "battle/teleport.h"
#include "platform/schema.h"

namespace orbivore {

void registerBattleComponents(ComponentRegistry& registry) {
    registry.add<BattleSpawn>("BattleSpawn");
    registry.add<NewAlienSpawn>("NewAlienSpawn");
    registry.add<spawnlifetime2>("spawnlifetime2");
    registry.add<RandomDebrisNew>("RandomDebrisNew");
    registry.add<teleport>("teleport");
    registry.add<Orbit>("Orbit");
}

}  // namespace orbivore
