/*
 * Enters the front-end components in the registry, pairing each class with the name by which scene
 * files ask for it. The function only fills the registry it is given and keeps no state of its
 * own. Helpers such as eatForRecord and leaderboardLines are plain functions, not components, so
 * they have no entry here.
 */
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
#include "frontend/continue_game.h"
#include "frontend/destroy_btn.h"
#include "frontend/drag_scroll.h"
#include "frontend/game_finish.h"
#include "frontend/game_loading.h"
#include "frontend/game_pause_menu.h"
#include "frontend/leaderboard_table.h"
#include "frontend/load_level.h"
#include "frontend/loading_screen_starter.h"
#include "frontend/manager_selector.h"
#include "frontend/non_stop_play.h"
#include "frontend/onofftoggle.h"
#include "frontend/panel_switch.h"
#include "frontend/pause_menu2.h"
#include "frontend/pause_menu_battle.h"
#include "frontend/picture_caption.h"
#include "frontend/quality_settings.h"
#include "frontend/random_sounds_script.h"
#include "frontend/settings.h"
#include "frontend/settings2.h"
#include "frontend/share_score.h"
#include "platform/schema.h"

namespace orbivore {

// A new component needs two additions: its header above, since add takes the class as a template
// argument, and a line here. The name is a separate string that the compiler does not compare with
// the class, so renaming a class leaves the name as it was, and changing the string affects the
// scene files that use it.
void registerFrontendComponents(ComponentRegistry& registry) {
    registry.add<PauseMenu2>("PauseMenu2");
    registry.add<PauseMenuBattle>("PauseMenuBattle");
    registry.add<GamePauseMenu>("GamePauseMenu");
    // The lower-case name follows the class itself; this one keeps the Relax record, and Settings2
    // below keeps the Timer record.
    registry.add<settings>("settings");
    registry.add<Settings2>("Settings2");
    registry.add<AudioManager>("AudioManager");
    // Names are spelled exactly like their classes, capitals included, as here and in
    // BGsoundBATTLE.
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
    registry.add<LoadLevel>("LoadLevel");
    registry.add<GameFinish>("GameFinish");
    registry.add<GameLoading>("GameLoading");
    registry.add<ContinueGame>("ContinueGame");
    registry.add<DestroyBtn>("DestroyBtn");
    registry.add<LoadingScreenStarter>("LoadingScreenStarter");
    registry.add<PanelSwitch>("PanelSwitch");
    registry.add<QualitySettings>("QualitySettings");
    registry.add<ShareScore>("ShareScore");
}

}  // namespace orbivore
