/*
 * Connects the final level's eater to the shared eater functions. Each engine callback builds a
 * fresh `Parts` over this component's fields and passes it on, so no rule of play is decided here.
 * What sets this level apart goes in through `kTwin` and `FinalObjects`, while the score, the
 * debris count and the won flag live on in the component between calls.
 */
#include "battle/battleeat.h"

#include "battle/battle_eater.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
constexpr battle_eater::Twin kTwin{
    .name = "battleeat",
    .startTimeScale = std::nullopt,
    .foodWhileBoosted = battle_eater::FoodWhileBoosted::EatenWithoutGrowth,
    .superDestroySeconds = 2,
    .losingDebrisHit = battle_eater::LosingDebrisHit::FreezeAtOnce,
    .pointFoodOrder = battle_eater::PointFoodOrder::GrowthThenSpark,
    .sparkOnBoostPickup = false,
};
}  // namespace

// Registers what the scene sets; the code-owned `tickSource`, `CollisionCount` and `Score` stay
// out, as do the constants `Min` and `Max`.
void battleeat::describe(Schema<battleeat>& schema) {
    schema.field("Letters", &battleeat::Letters)
        .field("Increase", &battleeat::Increase)
        .field("Increase2", &battleeat::Increase2)
        .field("IncreaseAlien", &battleeat::IncreaseAlien)
        .field("Spark", &battleeat::Spark)
        .field("GameOverSpark", &battleeat::GameOverSpark)
        .field("FreezePlayer", &battleeat::FreezePlayer)
        .field("redtext", &battleeat::redtext)
        .field("redField", &battleeat::redField)
        .field("redBoxGoal", &battleeat::redBoxGoal)
        .field("FinalBattleScore", &battleeat::FinalBattleScore)
        .field("bluetext", &battleeat::bluetext)
        .field("blueField", &battleeat::blueField)
        .field("SuperDestroy", &battleeat::SuperDestroy)
        .field("ShokWave", &battleeat::ShokWave)
        .field("cameraShake", &battleeat::cameraShake)
        .field("YouLostControl", &battleeat::YouLostControl)
        .field("ShakyText", &battleeat::ShakyText)
        .field("ImageGO", &battleeat::ImageGO)
        .field("PauseBtn", &battleeat::PauseBtn)
        .field("TripleMenu", &battleeat::TripleMenu)
        .field("BattleWon", &battleeat::BattleWon);
}

// `FinalObjects` is filled by position, and neighbours such as `redtext` and `redField` share a
// type, so a swap would still compile. The growth amounts are copied and the rest is mostly
// references: use the result within the call and don't store it.
battle_eater::Parts battleeat::parts() {
    return battle_eater::partsOf(
        *this, kTwin, std::nullopt,
        battle_eater::FinalObjects{IncreaseAlien, redtext, redField, redBoxGoal, FinalBattleScore, bluetext,
                                   blueField, PauseBtn, BattleWon, battleWon_});
}

void battleeat::onStart() {
    battle_eater::start(parts());
}

void battleeat::onFrame() {
    battle_eater::frame(parts());
}

void battleeat::onTriggerContact2D(SceneObject& other) {
    battle_eater::contact(parts(), other);
}

}  // namespace orbivore
