#pragma once
// The shared vocabulary of the game: signal and contact tags, scene names and preference
// keys. Every text is used exactly as written: case matters ("player" and "Player" are
// different tags; "Level1" is a tag and a scene, the later levels are scenes "level2"..).

#include <array>
#include <string_view>

namespace orbivore {

namespace tags {
// Signal tags: a state holds while an active object carries the tag.
inline constexpr std::string_view TimesUp = "timesup";
inline constexpr std::string_view FreezeGame = "freezeGame";
inline constexpr std::string_view Boost = "BLUE";
inline constexpr std::string_view EnemiesFrozen = "orange2";
inline constexpr std::string_view SuperDestroy = "SuperDestroy2";
inline constexpr std::string_view BonusTime = "hola";
inline constexpr std::string_view BonusTime2 = "hola2";
inline constexpr std::string_view Plus100Pts = "plus100Pts";
inline constexpr std::string_view InterTimer = "InterTimer";
inline constexpr std::string_view Interstitial = "INTERSTITIAL";
inline constexpr std::string_view AllDebrisGone = "AllDebrisGone";
inline constexpr std::string_view BonusTime1 = "BonusTime1";
inline constexpr std::string_view Finish = "Finish";
inline constexpr std::string_view Finish2 = "Finish2";
inline constexpr std::string_view Level1 = "Level1";
inline constexpr std::string_view Level2 = "Level2";
inline constexpr std::string_view Level3 = "Level3";
inline constexpr std::string_view Level4 = "Level4";
inline constexpr std::string_view Level5 = "Level5";
// The mothership was beaten: the battle is won, and nothing may lose the round any more.
inline constexpr std::string_view BattleWon = "battleWon";

// Every signal tag above, for tools that report which states hold (the run summary).
inline constexpr std::array<std::string_view, 20> SignalTags = {
    TimesUp,    FreezeGame, Boost,        EnemiesFrozen, SuperDestroy, BonusTime, BonusTime2,
    Plus100Pts, InterTimer, Interstitial, AllDebrisGone, BonusTime1,   Finish,    Finish2,
    Level1,     Level2,     Level3,       Level4,        Level5,       BattleWon};

// Contact tags: compared when colliders touch.
inline constexpr std::string_view Player = "player";
inline constexpr std::string_view Player3D = "Player";
inline constexpr std::string_view Food = "food";
inline constexpr std::string_view Food2 = "food2";
inline constexpr std::string_view Food3 = "food3";
inline constexpr std::string_view Food4 = "food4";
inline constexpr std::string_view Food5 = "food5";
inline constexpr std::string_view Food6Bleu = "food6bleu";
inline constexpr std::string_view Orange = "orange";
inline constexpr std::string_view SuperOrb = "SuperOrb";
inline constexpr std::string_view Debris = "Debris";
inline constexpr std::string_view Enemy = "Enemy";
inline constexpr std::string_view Alien = "alien";
inline constexpr std::string_view Mothership = "mothership";
inline constexpr std::string_view Planet = "Planet";
inline constexpr std::string_view Teleport = "teleport";
inline constexpr std::string_view UIDrag = "UIDrag";

// The tag of objects that carry none.
inline constexpr std::string_view Untagged = "Untagged";
}  // namespace tags

namespace scenes {
inline constexpr std::string_view FirstScene = "firstscene";
inline constexpr std::string_view Timer = "timer2";
inline constexpr std::string_view Relax = "relax";
inline constexpr std::string_view Settings = "settings";
inline constexpr std::string_view Level1 = "Level1";
inline constexpr std::string_view Level2 = "level2";
inline constexpr std::string_view Level3 = "level3";
inline constexpr std::string_view Level4 = "level4";
inline constexpr std::string_view Level5 = "level5";
inline constexpr std::string_view FinalScene = "finalscene";
inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view LoadExample = "LoadExample";
}  // namespace scenes

namespace prefkeys {
inline constexpr std::string_view Money = "money";                    // integer, default 0
inline constexpr std::string_view MusicVolume = "musicVolume";        // real dB, default 0
inline constexpr std::string_view SfxVolume = "sfxVolume";            // real dB, default 0
inline constexpr std::string_view SelectedPlayer = "SelectedPlayer";  // text, default "none"
inline constexpr std::string_view TimerRecord = "VetraScore";         // integer, default 0
inline constexpr std::string_view RelaxRecord = "BestScore";          // integer, default 0
inline constexpr std::string_view LastLevel = "lastLevel";            // text, default ""
inline constexpr std::string_view StartButton = "startButton";        // integer, default 0

// Keys of our own, beside the game's: the quality settings (frontend/quality_settings.h).
// Integers: the orb's detail 0 low, 1 medium, 2 high (default 2); the others 0 off, 1 on
// (effects and vsync default 1, fullscreen 0).
inline constexpr std::string_view QualityOrbDetail = "qualityOrbDetail";
inline constexpr std::string_view QualityEffects = "qualityEffects";
inline constexpr std::string_view QualityVsync = "qualityVsync";
inline constexpr std::string_view QualityFullscreen = "qualityFullscreen";

inline constexpr int OwnedMarker = 7;  // value of a character's ownership entry once bought
inline constexpr int NotOwned = -1;    // default of an ownership entry
inline constexpr std::string_view NoSelection = "none";
}  // namespace prefkeys

// The audio mixer's exposed parameters carry the volume keys' names.
namespace mixer {
inline constexpr std::string_view MusicVolume = "musicVolume";
inline constexpr std::string_view SfxVolume = "sfxVolume";
}  // namespace mixer

}  // namespace orbivore
