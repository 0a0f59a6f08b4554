/*
 * Ties each battle component class to the name under which scene files ask for it. The strings are
 * separate from the class names, so renaming a class in code does not rename it for scenes, while
 * changing a string here cuts off the scene files that still use the old one. Upper and lower case
 * are kept exactly as written.
 */
#include "battle/register_battle.h"

#include "battle/battle_eat_4_levels.h"
#include "battle/battle_spawn.h"
#include "battle/battleeat.h"
#include "battle/efollow.h"
#include "battle/enemy_movement.h"
#include "battle/monster.h"
#include "battle/mothership_mvt.h"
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
    registry.add<BattleEat4Levels>("BattleEat4Levels");
    registry.add<battleeat>("battleeat");
    registry.add<EnemyMovement>("EnemyMovement");
    registry.add<efollow>("efollow");
    registry.add<Monster>("Monster");
    registry.add<MothershipMVT>("MothershipMVT");
}

}  // namespace orbivore
