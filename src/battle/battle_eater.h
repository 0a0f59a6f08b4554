#pragma once
// The design both Battle eaters share, told once: the orb's size limits, growth, the point
// food and its score, the super orb, debris hits, enemy and planet contacts, time-up, and
// the loss that freezes the game. `BattleEat4Levels` (levels 1 to 4) and `battleeat` (the
// final level) are thin components over these functions; everything in which they differ
// is in their `Twin` table and in the objects only one of them has (`LevelObjects`,
// `FinalObjects`).

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/audio.h"
#include "platform/camera_shake.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/widgets.h"

namespace orbivore::battle_eater {

enum class FoodWhileBoosted { LeftInPlace, EatenWithoutGrowth };
enum class LosingDebrisHit {
    ExplosionThenFreeze,  // the loss sound and an explosion, the freeze 0.3 s later
    FreezeAtOnce,         // no explosion; time stops and the game-over image shows at once
};
enum class PointFoodOrder { SparkThenGrowth, GrowthThenSpark };

// The differences of the twins that are not objects of their own.
struct Twin {
    std::string_view name;                // for log lines
    std::optional<float> startTimeScale;  // set at the start step; none leaves it
    FoodWhileBoosted foodWhileBoosted;
    float superDestroySeconds;  // life of the clearing wave after a super orb
    LosingDebrisHit losingDebrisHit;
    PointFoodOrder pointFoodOrder;
    bool sparkOnBoostPickup;  // "food3": a spark as well as the tick
};

// The objects of the ordinary levels' eater: it eats "orange", which shows `Freeze`
// ("orange2"), and a point food may load the next level.
struct LevelObjects {
    const ObjectRef& Freeze;
    const ObjectRef& GOsoundDebris;  // shown on the losing debris hit
    const ObjectRef& pausebutton;
    bool& levelCleared;  // code-owned: the level's score was reached and the next level is loading
};

// The objects of the final level's eater: it eats "alien", meets the mothership, and at 200
// points opens the red field, in which the mothership must be rammed.
struct FinalObjects {
    float IncreaseAlien;
    const ObjectRef& redtext;
    const ObjectRef& redField;
    const ObjectRef& redBoxGoal;
    const ObjectRef& FinalBattleScore;
    const ObjectRef& bluetext;
    const ObjectRef& blueField;
    const ObjectRef& PauseBtn;
    const ObjectRef& BattleWon;  // carries "battleWon": shown once the battle is won
    bool& battleWon;             // code-owned: the mothership was rammed while the enemies were frozen
};

// The eater's own fields, by reference, and the objects of its twin (exactly one of
// `level` and `final` is set). Made by `partsOf`.
struct Parts {
    Component& eater;
    const Twin& twin;
    const ComponentRef<TextLabel>& Letters;
    float Increase;
    float Increase2;
    const TemplateRef& Spark;
    const TemplateRef& GameOverSpark;
    const ObjectRef& FreezePlayer;
    const TemplateRef& ShokWave;
    ComponentRef<SoundSource>& tickSource;
    const ObjectRef& SuperDestroy;
    std::int32_t& Score;
    const ComponentRef<CameraShake>& cameraShake;
    const ObjectRef& YouLostControl;
    const ObjectRef& ShakyText;
    std::int32_t& CollisionCount;
    const ObjectRef& ImageGO;
    const ObjectRef& TripleMenu;
    float Min;
    float Max;
    std::optional<LevelObjects> level;
    std::optional<FinalObjects> final;
};

// The parts of a twin from the fields both name alike, and the objects of its own.
template <class Eater>
Parts partsOf(Eater& eater, const Twin& twin, std::optional<LevelObjects> level,
              std::optional<FinalObjects> final) {
    return Parts{.eater = eater,
                 .twin = twin,
                 .Letters = eater.Letters,
                 .Increase = eater.Increase,
                 .Increase2 = eater.Increase2,
                 .Spark = eater.Spark,
                 .GameOverSpark = eater.GameOverSpark,
                 .FreezePlayer = eater.FreezePlayer,
                 .ShokWave = eater.ShokWave,
                 .tickSource = eater.tickSource,
                 .SuperDestroy = eater.SuperDestroy,
                 .Score = eater.Score,
                 .cameraShake = eater.cameraShake,
                 .YouLostControl = eater.YouLostControl,
                 .ShakyText = eater.ShakyText,
                 .CollisionCount = eater.CollisionCount,
                 .ImageGO = eater.ImageGO,
                 .TripleMenu = eater.TripleMenu,
                 .Min = eater.Min,
                 .Max = eater.Max,
                 .level = std::move(level),
                 .final = std::move(final)};
}

void start(const Parts& parts);
void frame(const Parts& parts);
void contact(const Parts& parts, SceneObject& other);

}  // namespace orbivore::battle_eater
