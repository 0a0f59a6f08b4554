#include "frontend/register_frontend.h"

#include "frontend/achievement_list.h"
#include "frontend/game_pause_menu.h"
#include "frontend/leaderboard_table.h"
#include "frontend/pause_menu2.h"
#include "frontend/pause_menu_battle.h"
#include "platform/schema.h"

namespace orbivore {

void registerFrontendComponents(ComponentRegistry& registry) {
    registry.add<PauseMenu2>("PauseMenu2");
    registry.add<PauseMenuBattle>("PauseMenuBattle");
    registry.add<GamePauseMenu>("GamePauseMenu");
    registry.add<LeaderboardTable>("LeaderboardTable");
    registry.add<AchievementList>("AchievementList");
}

}  // namespace orbivore
