/*
 * Connects this component's fields to the shared battle eater functions, which hold the logic of
 * the round. Each engine step builds a fresh Parts from the fields and hands it to start, frame or
 * contact. The state stays in the component: those functions write the score and the cleared flag
 * back through Parts, and roundOver reads that flag.
 */
#include "battle/battle_eat_4_levels.h"

#include "battle/battle_eater.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
// Plain food touched during a boost stays uneaten, and the losing debris hit freezes play 0.3 s
// after the explosion.
constexpr battle_eater::Twin kTwin{
    .name = "BattleEat4Levels",
    .startTimeScale = 1,
    .foodWhileBoosted = battle_eater::FoodWhileBoosted::LeftInPlace,
    .superDestroySeconds = 3,
    .losingDebrisHit = battle_eater::LosingDebrisHit::ExplosionThenFreeze,
    .pointFoodOrder = battle_eater::PointFoodOrder::SparkThenGrowth,
    .sparkOnBoostPickup = true,
};
}  // namespace

void BattleEat4Levels::describe(Schema<BattleEat4Levels>& schema) {
    // tickSource, Score, CollisionCount and levelCleared are left out because code owns them.
    schema.field("Letters", &BattleEat4Levels::Letters)
        .field("Increase", &BattleEat4Levels::Increase)
        .field("Increase2", &BattleEat4Levels::Increase2)
        .field("Spark", &BattleEat4Levels::Spark)
        .field("GameOverSpark", &BattleEat4Levels::GameOverSpark)
        .field("FreezePlayer", &BattleEat4Levels::FreezePlayer)
        .field("ShokWave", &BattleEat4Levels::ShokWave)
        .field("Freeze", &BattleEat4Levels::Freeze)
        .field("SuperDestroy", &BattleEat4Levels::SuperDestroy)
        .field("cameraShake", &BattleEat4Levels::cameraShake)
        .field("YouLostControl", &BattleEat4Levels::YouLostControl)
        .field("ShakyText", &BattleEat4Levels::ShakyText)
        .field("ImageGO", &BattleEat4Levels::ImageGO)
        .field("TripleMenu", &BattleEat4Levels::TripleMenu)
        .field("GOsoundDebris", &BattleEat4Levels::GOsoundDebris)
        .field("pausebutton", &BattleEat4Levels::pausebutton);
}

battle_eater::Parts BattleEat4Levels::parts() {
    // The empty last argument stands for the final level's objects, so contact skips its alien and
    // mothership rows.
    return battle_eater::partsOf(*this, kTwin,
                                 battle_eater::LevelObjects{Freeze, GOsoundDebris, pausebutton, levelCleared},
                                 std::nullopt);
}

void BattleEat4Levels::onStart() {
    battle_eater::start(parts());
}

void BattleEat4Levels::onFrame() {
    battle_eater::frame(parts());
}

void BattleEat4Levels::onTriggerContact2D(SceneObject& other) {
    battle_eater::contact(parts(), other);
}

}  // namespace orbivore
