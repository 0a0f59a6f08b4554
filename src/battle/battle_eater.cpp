#include "battle/battle_eater.h"

#include <array>

#include "arena/catalogue.h"
#include "arena/eater_rules.h"
#include "arena/growth.h"
#include "battle/game_over.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace orbivore::battle_eater {

namespace {

constexpr std::int32_t kPointFoodScore = 10;
constexpr double kPlanetLossDelay = 0.6;  // TimeSuspend
constexpr double kDebrisLossDelay = 0.3;  // TimeSuspend2 of the ordinary levels
constexpr double kRedFieldSeconds = 17;
constexpr std::int32_t kRedFieldScore = 200;

// Each ordinary level, known by its marker, leads to the next at its score.
struct NextLevel {
    std::string_view marker;
    std::int32_t score;
    std::string_view scene;
};
constexpr std::array<NextLevel, 4> kNextLevels{{{tags::Level1, 160, scenes::Level2},
                                                {tags::Level2, 170, scenes::Level3},
                                                {tags::Level3, 180, scenes::Level4},
                                                {tags::Level4, 190, scenes::Level5}}};

bool boosted(const Parts& parts) {
    return parts.eater.scene().exists(tags::Boost);
}

// The level marker is compared with the eater's own active-and-enabled state, as the frame
// steps of the signal idiom do; in a contact reaching an enabled eater that simply means the
// marker exists.
bool inLevel(const Parts& parts, std::string_view marker) {
    return parts.eater.scene().exists(marker) == parts.eater.isActiveAndEnabled();
}

void hideWarnings(const Parts& parts) {
    parts.YouLostControl.setActive(false);
    parts.ShakyText.setActive(false);
}

// What the red field's limit needs once it runs out, copied into the sequence.
struct RedFieldLoss {
    ObjectRef FreezePlayer;
    ObjectRef redtext;
    ObjectRef redField;
    ObjectRef YouLostControl;
    ObjectRef ShakyText;
    ObjectRef ImageGO;
};

// A won battle stays won (game_over.h): the eater knows of its own win at once, and the
// "battleWon" signal tells the rest of the scene.
bool won(const Parts& parts) {
    return (parts.final && parts.final->battleWon) || battleWon(parts.eater.scene());
}

// The red field's limit. Once the mothership has been rammed in time the battle is won and
// stays won: the limit no longer ends the round, and the ending loads as planned.
Sequence RedFieldGO(Clock& clock, const Scene& scene, RedFieldLoss loss, const bool& battleWonHere) {
    co_await waitSeconds(kRedFieldSeconds);
    if (battleWonHere || battleWon(scene)) co_return;
    clock.setTimeScale(0);
    loss.FreezePlayer.setActive(true);
    loss.redtext.setActive(false);
    loss.redField.setActive(false);
    loss.YouLostControl.setActive(false);
    loss.ShakyText.setActive(false);
    loss.ImageGO.setActive(true);
}

void eatFood(const Parts& parts, SceneObject& food) {
    if (parts.twin.foodWhileBoosted == FoodWhileBoosted::EatenWithoutGrowth) {
        eater_rules::eatPlainFood(parts.eater, food, parts.Increase);
        return;
    }
    if (boosted(parts)) return;
    growBy(parts.eater.transform(), parts.Increase);
    food.setActive(false);
}

// A loss that explodes at the orb and freezes the game `delay` seconds later.
void loseAfter(const Parts& parts, double delay) {
    if (won(parts)) return;
    eater_rules::loseRound(parts.eater,
                           freezeWithGameOver(parts.eater.time(), parts.eater.scene(), parts.ImageGO, delay),
                           parts.FreezePlayer, parts.GameOverSpark);
}

// The losing debris hit; the shared debris rule hides the warning texts afterwards.
void loseByDebris(const Parts& parts) {
    switch (parts.twin.losingDebrisHit) {
        case LosingDebrisHit::ExplosionThenFreeze:
            if (parts.level) parts.level->GOsoundDebris.setActive(true);
            loseAfter(parts, kDebrisLossDelay);
            break;
        case LosingDebrisHit::FreezeAtOnce:
            parts.eater.time().setTimeScale(0);
            parts.FreezePlayer.setActive(true);
            parts.ImageGO.setActive(true);
            break;
    }
}

void loadNextLevel(const Parts& parts) {
    for (const NextLevel& next : kNextLevels)
        if (inLevel(parts, next.marker) && parts.Score >= next.score && parts.eater.scene().load(next.scene))
            parts.level->levelCleared = true;
}

// No memory: every point food from 200 on opens the field again and starts another limit;
// the earliest decides.
void openRedField(const Parts& parts, const FinalObjects& final) {
    if (!inLevel(parts, tags::Level5) || parts.Score < kRedFieldScore) return;
    final.redtext.setActive(true);
    final.redField.setActive(true);
    final.FinalBattleScore.setActive(false);
    final.redBoxGoal.setActive(false);
    final.bluetext.setActive(false);
    final.blueField.setActive(false);
    final.PauseBtn.setActive(false);
    parts.eater.startSequence(RedFieldGO(parts.eater.time(), parts.eater.scene(),
                                         {parts.FreezePlayer, final.redtext, final.redField,
                                          parts.YouLostControl, parts.ShakyText, parts.ImageGO},
                                         final.battleWon));
}

void eatPointFood(const Parts& parts, SceneObject& food) {
    const auto sparkAndTick = [&] { eater_rules::sparkAndTick(parts.eater, parts.Spark, parts.tickSource); };
    if (parts.twin.pointFoodOrder == PointFoodOrder::SparkThenGrowth) sparkAndTick();
    growBy(parts.eater.transform(), parts.Increase2);
    food.setActive(false);
    if (parts.twin.pointFoodOrder == PointFoodOrder::GrowthThenSpark) sparkAndTick();
    parts.Score += kPointFoodScore;
    eater_rules::setLabel(parts.Letters, eater_rules::scoreText(parts.Score));
    if (parts.level) loadNextLevel(parts);
    if (parts.final) openRedField(parts, *parts.final);
}

// Rammed while the enemies are frozen, the mothership is beaten (its own component decides
// that on the same contact, by the same test): from then on the battle is won, and
// "battleWon" tells the enemies, the hazards and the mothership.
void meetMothership(const Parts& parts, const FinalObjects& final) {
    final.redtext.setActive(false);
    if (!parts.eater.scene().exists(tags::EnemiesFrozen)) return;
    final.battleWon = true;
    final.BattleWon.setActive(true);
}

}  // namespace

void start(const Parts& parts) {
    if (parts.twin.startTimeScale) parts.eater.time().setTimeScale(*parts.twin.startTimeScale);
    parts.tickSource = eater_rules::takeTickSource(parts.eater, parts.twin.name);
    if (!parts.Letters)
        parts.eater.log().warning(std::string(parts.twin.name) +
                                  ": Letters is not set, so the score is not shown; set it to a text label.");
    for (const ObjectRef* hidden : {&parts.SuperDestroy, &parts.YouLostControl, &parts.ShakyText,
                                    &parts.ImageGO, &parts.TripleMenu, &parts.FreezePlayer})
        hidden->setActive(false);
    if (parts.level) {
        parts.level->Freeze.setActive(false);
        parts.level->GOsoundDebris.setActive(false);
        parts.level->pausebutton.setActive(true);
    }
    if (parts.final) {
        parts.final->redtext.setActive(false);
        parts.final->redField.setActive(false);
        parts.final->redBoxGoal.setActive(true);
        parts.final->FinalBattleScore.setActive(true);
        parts.final->PauseBtn.setActive(true);
        parts.final->BattleWon.setActive(false);
        if (!parts.final->BattleWon)
            parts.eater.log().warning(
                std::string(parts.twin.name) +
                ": BattleWon is not set, so once the mothership is beaten the enemies "
                "and hazards can still lose the round; set it to a hidden object tagged "
                "\"battleWon\".");
    }
}

void frame(const Parts& parts) {
    Transform& orb = parts.eater.transform();
    orb.setLocalScale(eater_rules::clampScale(orb.localScale(), parts.Min, parts.Max));
    eater_rules::sweepDebrisDuringWave(parts.eater.scene());
    // Repeated every frame while the time is up, even after a loss.
    if (parts.eater.scene().exists(tags::TimesUp)) {
        parts.TripleMenu.setActive(true);
        hideWarnings(parts);
        if (parts.level) parts.level->pausebutton.setActive(false);
        if (parts.final) parts.final->bluetext.setActive(false);
    }
}

// Every matching row runs, top to bottom; an object has one tag, so only the mothership
// meets two rows.
void contact(const Parts& parts, SceneObject& other) {
    Scene& scene = parts.eater.scene();
    if (other.hasTag(tags::Food)) eatFood(parts, other);
    if (other.hasTag(tags::Orange) && parts.level) {
        other.setActive(false);
        parts.level->Freeze.setActive(true);
    }
    if (other.hasTag(tags::Alien) && parts.final) {
        other.setActive(false);
        if (!boosted(parts)) growBy(parts.eater.transform(), parts.final->IncreaseAlien);
    }
    if (other.hasTag(tags::SuperOrb))
        eater_rules::eatSuperOrb(parts.eater, other, parts.ShokWave, parts.SuperDestroy,
                                 parts.twin.superDestroySeconds);
    // After the win a rock neither hurts nor warns: no hit could lose the round any more.
    if (other.hasTag(tags::Debris) && !boosted(parts) && !won(parts))
        eater_rules::takeHarmfulDebrisHit(
            parts.eater.log(), parts.twin.name,
            {parts.cameraShake, parts.YouLostControl, parts.ShakyText, parts.CollisionCount},
            [&] { loseByDebris(parts); });
    // The enemy's and the mothership's own components decide those contacts; the eater's
    // share is the explosion at the orb.
    if (other.hasTag(tags::Enemy) && !boosted(parts))
        eater_rules::spawnAtOrb(parts.eater, parts.GameOverSpark);
    if (other.hasTag(tags::Mothership) && parts.final && !boosted(parts))
        eater_rules::spawnAtOrb(parts.eater, parts.GameOverSpark);
    if (other.hasTag(tags::Planet) && !boosted(parts) && !scene.exists(tags::EnemiesFrozen))
        loseAfter(parts, kPlanetLossDelay);
    if (other.hasTag(tags::Food2)) eatPointFood(parts, other);
    if (other.hasTag(tags::Food3)) {
        if (parts.twin.sparkOnBoostPickup) eater_rules::spawnAtOrb(parts.eater, parts.Spark);
        eater_rules::playTick(parts.tickSource);
    }
    if (other.hasTag(tags::Mothership) && parts.final) meetMothership(parts, *parts.final);
}

}  // namespace orbivore::battle_eater
