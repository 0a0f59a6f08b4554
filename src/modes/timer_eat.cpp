/*
 * Scores the food the orb touches and decides when its round is lost, passing this component's own
 * fields to the shared functions in eater_rules. Contacts change size and score as they happen,
 * while onFrame polls the scene for tagged objects and switches the hints, the warning and the
 * menu to match. Kelmo is the running score; food and the reward bonus both raise it through
 * scoreBoard(), but only food goes on to test the milestones. Growing too big and harmful debris
 * both end in loseRound().
 */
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
// The first three scores are tested for equality, so each must be a total that steps of
// kFoodPoints and kRewardPoints can land on.
constexpr std::int32_t kFirstSpawnerScore = 150;
constexpr std::int32_t kGoodScore = 250;
constexpr std::int32_t kGreatScore = 400;
constexpr std::int32_t kAmazingScore = 600;
constexpr float kSuperDestroySeconds = 2;
constexpr std::string_view kName = "TimerEat";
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

// The confirming button: Reset2 asks first, then this deletes the Timer record or Reset3 keeps it.
// All three work on the same pair of menu and panel.
void TimerEat::Reset() {
    eater_rules::deleteRecord(prefs(), kTimerRecord, VetraScore, newHighscore2, {TripleMenu, ResetTable});
}

void TimerEat::Reset2() {
    eater_rules::askToDeleteRecord({TripleMenu, ResetTable});
}

void TimerEat::Reset3() {
    eater_rules::keepRecord({TripleMenu, ResetTable});
}

// Does not set the time scale, where arcadeeat sets it to 1, so a start countdown in the scene can
// hold its freeze whichever of the two starts first.
void TimerEat::onStart() {
    TripleMenu.setActive(false);
    newHighscore.setActive(false);
    newHighscore2.setActive(false);
    hola.setActive(false);
    hola2.setActive(false);
    warning.setActive(false);
    tickSource = eater_rules::takeTickSource(*this, kName);
    eater_rules::warnIfScoreLabelsUnset(log(), kName, "VetraScore", Letters, VetraScore);
    eater_rules::showStoredRecord(prefs(), kTimerRecord.key, VetraScore);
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
    // While the orb stays too big these repeat every frame: an effect copy and a new loss.
    if (eater_rules::applySizeLimits(*this, Min, Max, warning, Explosionfire)) loseRound();

    // Only newHighscore2 is handed over, so a record set by the bonus does not raise newHighscore,
    // which is kept for eating. The milestones are not tested here either.
    if (eater_rules::takeRewardBonus(scene(), plus100Pts, log(), kName))
        eater_rules::addPoints(services(), scoreBoard(), kRewardPoints, {newHighscore2});

    // Comes after applySizeLimits, which is given the same warning, so hiding it here has the last
    // word for the frame.
    if (scene().exists(tags::BonusTime)) warning.setActive(false);

    // Once frozen the hints are not shown anew, but a shown one stays while its pickup lasts.
    const bool frozen = scene().exists(tags::FreezeGame);
    const bool food4InPlay = scene().exists(tags::Food4);
    const bool food5InPlay = scene().exists(tags::Food5);
    if (food4InPlay && !frozen) LookFOR.setActive(true);
    if (food5InPlay && !frozen) LookFOR2.setActive(true);
    if (!food4InPlay) LookFOR.setActive(false);
    if (!food5InPlay) LookFOR2.setActive(false);

    // Has to follow the hint tests: with a "food4" still in play and no freeze, they switch
    // LookFOR on in every frame, and this block undoes that within the same step.
    if (scene().exists(tags::TimesUp)) {
        warning.setActive(false);
        LookFOR.setActive(false);
        LookFOR2.setActive(false);
        pausebutton.setActive(false);
        YouLostControl.setActive(false);
        ShakyText.setActive(false);
        eater_rules::showEndOfRoundMenu(scene(), TripleMenu);
    }

    if (scene().exists(tags::BonusTime2)) warning.setActive(false);

    eater_rules::sweepDebrisDuringWave(scene());
}

void TimerEat::onTriggerContact2D(SceneObject& other) {
    // The tests are not exclusive: "food2" meets the first and the last.
    if (other.hasTag(tags::Food2)) eatScoringFood(other);
    if (other.hasTag(tags::Food)) eater_rules::eatPlainFood(*this, other, IncreaseAlien);
    if (other.hasTag(tags::SuperOrb))
        eater_rules::eatSuperOrb(*this, other, ShokWave, SuperDestroy, kSuperDestroySeconds);
    // An object tagged as boost anywhere in the scene makes debris harmless to the orb; the
    // contact is then ignored, without the rock counter that arcadeeat keeps.
    if (other.hasTag(tags::Debris) && !scene().exists(tags::Boost)) debrisHit();
    if (other.hasTag(tags::Food4)) raiseBonusTime(other, hola);
    if (other.hasTag(tags::Food5)) raiseBonusTime(other, hola2);
    if (other.hasTag(tags::Food2)) eater_rules::sparkAndTick(*this, Spark, tickSource);
}

Sequence TimerEat::TimeSuspend2() {
    return eater_rules::showGameOverImage(ImageGO);
}

// Shared by the size check in onFrame and the callback in debrisHit. Each call hands over a newly
// made TimeSuspend2 sequence.
void TimerEat::loseRound() {
    eater_rules::loseRound(*this, TimeSuspend2(), FreezePlayer, GameOverSpark);
}

// Kelmo goes in as the score that addPoints raises, which is why eatScoringFood can test the new
// total right after that call.
eater_rules::ScoreBoard TimerEat::scoreBoard() {
    return {Kelmo, Letters, kTimerRecord, VetraScore};
}

void TimerEat::eatScoringFood(SceneObject& food) {
    growBy(transform(), Increase);
    food.setActive(false);
    eater_rules::addPoints(services(), scoreBoard(), kFoodPoints, {newHighscore, newHighscore2});
    // Must stay after addPoints: tested earlier, the milestones would see the total without this
    // food.
    reachMilestone();
}

// Milestones are exact scores reached by eating, so a bonus that jumps past one skips it
// for the rest of the round.
void TimerEat::reachMilestone() {
    // Stands outside the chain below, as it only switches on a spawner and unlocks nothing.
    if (Kelmo == kFirstSpawnerScore) SpawnerBonusTime.setActive(true);
    if (Kelmo == kGreatScore) {
        gameServices().unlockAchievement(kGreatAchievement);
        log().warning("Unlocked Great");
        // If a BonusTime1 object exists at this moment the second spawner stays off, and the next
        // food moves the score past 400, so the switch is not tried again.
        if (!scene().exists(tags::BonusTime1)) SpawnerBonusTime2.setActive(true);
    } else if (Kelmo == kGoodScore) {
        // A reward bonus taken at 200 makes 300, so this exact test is never met in that round.
        gameServices().unlockAchievement(kGoodAchievement);
        log().warning("Unlocked Good");
    } else if (Kelmo >= kAmazingScore) {
        // Unlike the others this is a range: a bonus from 550 to 650 only delays it until the next
        // food, and each later food asks for the unlock again.
        gameServices().unlockAchievement(kAmazingAchievement);
        log().warning("Unlocked AMAZING");
    }
}

// CollisionCount carries the number of hits from one contact to the next, so the rule can tell a
// first hit from a later one and call back to lose the round.
void TimerEat::debrisHit() {
    eater_rules::takeHarmfulDebrisHit(log(), kName, {cameraShake, YouLostControl, ShakyText, CollisionCount},
                                      [this] { loseRound(); });
}

// Serves both bonus pickups, which differ only in the signal they switch on. Neither scores nor
// grows the orb, and after onStart this class does not switch the signal off again.
void TimerEat::raiseBonusTime(SceneObject& pickup, const ObjectRef& signal) {
    eater_rules::sparkAndTick(*this, Spark, tickSource);
    pickup.setActive(false);
    signal.setActive(true);
}

}  // namespace orbivore
