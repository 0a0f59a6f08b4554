#include "frontend/register_frontend.h"

#include "frontend/achievement_list.h"
#include "frontend/add_coins.h"
#include "frontend/audio_manager.h"
#include "frontend/bgsound_battle.h"
#include "frontend/button_clicks.h"
#include "frontend/buttonmanager.h"
#include "frontend/character_property.h"
#include "frontend/character_selector.h"
#include "frontend/character_selector_client.h"
#include "frontend/coming_soon.h"
#include "frontend/drag_scroll.h"
#include "frontend/game_pause_menu.h"
#include "frontend/leaderboard_table.h"
#include "frontend/manager_selector.h"
#include "frontend/non_stop_play.h"
#include "frontend/onofftoggle.h"
#include "frontend/pause_menu2.h"
#include "frontend/pause_menu_battle.h"
#include "frontend/picture_caption.h"
#include "frontend/random_sounds_script.h"
#include "frontend/settings.h"
#include "frontend/settings2.h"
#include "platform/schema.h"

namespace orbivore {

void registerFrontendComponents(ComponentRegistry& registry) {
    registry.add<PauseMenu2>("PauseMenu2");
    registry.add<PauseMenuBattle>("PauseMenuBattle");
    registry.add<GamePauseMenu>("GamePauseMenu");
    registry.add<settings>("settings");
    registry.add<Settings2>("Settings2");
    registry.add<AudioManager>("AudioManager");
    registry.add<ONOFFTOGGLE>("ONOFFTOGGLE");
    registry.add<Buttonmanager>("Buttonmanager");
    registry.add<ButtonClicks>("ButtonClicks");
    registry.add<BGsoundBATTLE>("BGsoundBATTLE");
    registry.add<RandomSoundsScript>("RandomSoundsScript");
    registry.add<NonStopPlay>("NonStopPlay");
    registry.add<ComingSoon>("ComingSoon");
    registry.add<PictureCaption>("PictureCaption");
    registry.add<LeaderboardTable>("LeaderboardTable");
    registry.add<AchievementList>("AchievementList");
    registry.add<CharacterSelector>("CharacterSelector");
    registry.add<CharacterProperty>("CharacterProperty");
    registry.add<CharacterSelectorClient>("CharacterSelectorClient");
    registry.add<ManagerSelector>("ManagerSelector");
    registry.add<AddCoins>("AddCoins");
    registry.add<DragScroll>("DragScroll");
}

}  // namespace orbivore
