#include "modes/timer_eat.h"

#include <string>
#include <string_view>

#include "arena/catalogue.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
// Logical names on the game-services platform; it maps them to the configured identifiers.
constexpr std::string_view kLeaderboard = "TimerHighScore";
constexpr std::string_view kGoodAchievement = "TimerGoodPilot";
constexpr std::string_view kGreatAchievement = "TimerGreatPilot";
constexpr std::string_view kAmazingAchievement = "TimerAMAZINGPilot";
constexpr eater_rules::RecordPlace kTimerRecord{prefkeys::TimerRecord, kLeaderboard};
using eater_rules::kFoodPoints;
constexpr std::int32_t kRewardPoints = 100;
constexpr std::int32_t kFirstSpawnerScore = 150;
constexpr std::int32_t kGoodScore = 250;
constexpr std::int32_t kGreatScore = 400;
constexpr std::int32_t kAmazingScore = 600;
constexpr float kSuperDestroySeconds = 2;
constexpr double kGameOverImageDelay = 0.3;
}  // namespace

void TimerEat::describe(Schema<TimerEat>& s) {
    s.field("Letters", &TimerEat::Letters)
        .field("Increase", &TimerEat::Increase)
        .field("IncreaseAlien", &TimerEat::IncreaseAlien)
        .field("VetraScore", &TimerEat::VetraScore)
        .field("newHighscore", &TimerEat::newHighscore)
        .field("newHighscore2", &TimerEat::newHighscore2)
        .field("hola", &TimerEat::hola)
        .field("hola2", &TimerEat::hola2)
        .field("warning", &TimerEat::warning)
        .field("Spark", &TimerEat::Spark)
        .field("GameOverSpark", &TimerEat::GameOverSpark)
        .field("FreezePlayer", &TimerEat::FreezePlayer)
        .field("LookFOR", &TimerEat::LookFOR)
        .field("LookFOR2", &TimerEat::LookFOR2)
        .field("pausebutton", &TimerEat::pausebutton)
        .field("SuperDestroy", &TimerEat::SuperDestroy)
        .field("ShokWave", &TimerEat::ShokWave)
        .field("cameraShake", &TimerEat::cameraShake)
        .field("YouLostControl", &TimerEat::YouLostControl)
        .field("ShakyText", &TimerEat::ShakyText)
        .field("ImageGO", &TimerEat::ImageGO)
        .field("Explosionfire", &TimerEat::Explosionfire)
        .field("TripleMenu", &TimerEat::TripleMenu)
        .field("plus100Pts", &TimerEat::plus100Pts)
        .field("ResetTable", &TimerEat::ResetTable)
        .field("SpawnerBonusTime", &TimerEat::SpawnerBonusTime)
        .field("SpawnerBonusTime2", &TimerEat::SpawnerBonusTime2)
        .handler("Reset", &TimerEat::Reset)
        .handler("Reset2", &TimerEat::Reset2)
        .handler("Reset3", &TimerEat::Reset3);
}

void TimerEat::Reset() {
    prefs().deleteKey(kTimerRecord.key);
    eater_rules::setLabel(VetraScore, "0");
    newHighscore2.setActive(false);
    ResetTable.setActive(false);
    TripleMenu.setActive(true);
}

void TimerEat::Reset2() {
    TripleMenu.setActive(false);
    ResetTable.setActive(true);
}

void TimerEat::Reset3() {
    ResetTable.setActive(false);
}

void TimerEat::onStart() {
    TripleMenu.setActive(false);
    newHighscore.setActive(false);
    newHighscore2.setActive(false);
    hola.setActive(false);
    hola2.setActive(false);
    warning.setActive(false);
    tickSource = object().componentRef<SoundSource>();
    if (!tickSource)
        log().warning("TimerEat: the orb has no SoundSource, so eating plays no tick; add one to the orb.");
    if (!Letters || !VetraScore)
        log().warning(
            "TimerEat: Letters or VetraScore is not set, so the score or the record is not shown; "
            "set both to text labels in the scene.");
    eater_rules::setLabel(VetraScore, std::to_string(prefs().getInt(kTimerRecord.key, 0)));
    LookFOR.setActive(false);
    LookFOR2.setActive(false);
    pausebutton.setActive(true);
    SuperDestroy.setActive(false);
    YouLostControl.setActive(false);
    ShakyText.setActive(false);
    ImageGO.setActive(false);
    FreezePlayer.setActive(false);
    ResetTable.setActive(false);
    SpawnerBonusTime.setActive(false);
    SpawnerBonusTime2.setActive(false);
}

void TimerEat::onFrame() {
    transform().setLocalScale(eater_rules::clampScale(transform().localScale(), Min, Max));
    const Vec3 scale = transform().localScale();

    // While the orb stays too big these repeat every frame: an effect copy and a new loss.
    if (eater_rules::isWarningSize(scale)) {
        warning.setActive(true);
        spawnAtOrb(Explosionfire);
    } else {
        warning.setActive(false);
    }
    if (eater_rules::isLosingSize(scale)) loseRound();

    if (eater_rules::takeRewardBonus(scene(), plus100Pts, log(), "TimerEat")) {
        Kelmo += kRewardPoints;
        eater_rules::setLabel(Letters, eater_rules::scoreText(Kelmo));
        eater_rules::updateRecord(services(), kTimerRecord, Kelmo, VetraScore, {newHighscore2});
    }

    if (scene().exists(tags::BonusTime)) warning.setActive(false);

    // Once frozen the hints are not shown anew, but a shown one stays while its pickup lasts.
    const bool frozen = scene().exists(tags::FreezeGame);
    const bool food4InPlay = scene().exists(tags::Food4);
    const bool food5InPlay = scene().exists(tags::Food5);
    if (food4InPlay && !frozen) LookFOR.setActive(true);
    if (food5InPlay && !frozen) LookFOR2.setActive(true);
    if (!food4InPlay) LookFOR.setActive(false);
    if (!food5InPlay) LookFOR2.setActive(false);

    if (scene().exists(tags::TimesUp)) {
        warning.setActive(false);
        LookFOR.setActive(false);
        LookFOR2.setActive(false);
        pausebutton.setActive(false);
        YouLostControl.setActive(false);
        ShakyText.setActive(false);
        // An ad offer at the end of the round holds the menu back until it is gone.
        if (!scene().exists(tags::InterTimer)) TripleMenu.setActive(true);
    }

    if (scene().exists(tags::BonusTime2)) warning.setActive(false);

    // The debris-clearing wave also takes debris that arrives while it runs.
    if (scene().exists(tags::SuperDestroy))
        for (const ObjectRef& debris : scene().findAll(tags::Debris))
            scene().destroy(debris);
}

void TimerEat::onTriggerContact2D(SceneObject& other) {
    // The tests are not exclusive: "food2" meets the first and the last.
    if (other.hasTag(tags::Food2)) eatScoringFood(other);
    if (other.hasTag(tags::Food)) {
        other.setActive(false);
        if (!scene().exists(tags::Boost)) growBy(transform(), IncreaseAlien);
    }
    if (other.hasTag(tags::SuperOrb)) {
        spawnAtOrb(ShokWave);
        other.setActive(false);
        // Once the wave's object has been destroyed there is nothing left to show, and the
        // lookup finds nothing to destroy: the pickup is still eaten but no wave runs.
        SuperDestroy.setActive(true);
        scene().destroy(scene().find(tags::SuperDestroy), kSuperDestroySeconds);
    }
    if (other.hasTag(tags::Debris) && !scene().exists(tags::Boost)) debrisHit();
    if (other.hasTag(tags::Food4)) raiseBonusTime(other, hola);
    if (other.hasTag(tags::Food5)) raiseBonusTime(other, hola2);
    if (other.hasTag(tags::Food2)) {
        spawnAtOrb(Spark);
        eater_rules::playTick(tickSource);
    }
}

Sequence TimerEat::TimeSuspend2() {
    co_await waitSeconds(kGameOverImageDelay);
    ImageGO.setActive(true);
}

void TimerEat::loseRound() {
    startSequence(TimeSuspend2());
    FreezePlayer.setActive(true);
    spawnAtOrb(GameOverSpark);
}

void TimerEat::eatScoringFood(SceneObject& food) {
    growBy(transform(), Increase);
    food.setActive(false);
    Kelmo += kFoodPoints;
    eater_rules::setLabel(Letters, eater_rules::scoreText(Kelmo));
    eater_rules::updateRecord(services(), kTimerRecord, Kelmo, VetraScore, {newHighscore, newHighscore2});
    reachMilestone();
}

// Milestones are exact scores reached by eating, so a bonus that jumps past one skips it
// for the rest of the round.
void TimerEat::reachMilestone() {
    if (Kelmo == kFirstSpawnerScore) SpawnerBonusTime.setActive(true);
    if (Kelmo == kGreatScore) {
        gameServices().unlockAchievement(kGreatAchievement);
        log().warning("Unlocked Great");
        if (!scene().exists(tags::BonusTime1)) SpawnerBonusTime2.setActive(true);
    } else if (Kelmo == kGoodScore) {
        gameServices().unlockAchievement(kGoodAchievement);
        log().warning("Unlocked Good");
    } else if (Kelmo >= kAmazingScore) {
        gameServices().unlockAchievement(kAmazingAchievement);
        log().warning("Unlocked AMAZING");
    }
}

void TimerEat::debrisHit() {
    eater_rules::shakeForDebrisHit(cameraShake, log(), "TimerEat");
    YouLostControl.setActive(true);
    ShakyText.setActive(true);
    ++CollisionCount;
    if (CollisionCount > 1) {
        loseRound();
        YouLostControl.setActive(false);
        ShakyText.setActive(false);
    }
}

void TimerEat::raiseBonusTime(SceneObject& pickup, const ObjectRef& signal) {
    spawnAtOrb(Spark);
    eater_rules::playTick(tickSource);
    pickup.setActive(false);
    signal.setActive(true);
}

void TimerEat::spawnAtOrb(const TemplateRef& objectTemplate) {
    scene().spawn(objectTemplate, transform().position());
}

}  // namespace orbivore
