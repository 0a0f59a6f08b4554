#include "modes/arcade_eat.h"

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
constexpr std::string_view kLeaderboard = "RelaxHighScore";
constexpr std::string_view kVeryGoodAchievement = "RelaxVERYGOODPilot";
constexpr std::string_view kBestAchievement = "RelaxBestPilotoftheUniverse";
constexpr eater_rules::RecordPlace kRelaxRecord{prefkeys::RelaxRecord, kLeaderboard};
constexpr std::int32_t kFoodPoints = 10;
constexpr std::int32_t kClearedFieldPoints = 500;
constexpr std::int32_t kRewardPoints = 100;
constexpr std::int32_t kVeryGoodScore = 1300;
constexpr std::int32_t kBestScore = 2000;
constexpr std::size_t kHalfLeft = 15;
constexpr std::string_view kAsteroidsPrefix = "ASTEROIDS LEFT: ";
constexpr std::string_view kName = "arcadeeat";
}  // namespace

void arcadeeat::describe(Schema<arcadeeat>& s) {
    s.field("Tag", &arcadeeat::Tag)
        .field("Letters", &arcadeeat::Letters)
        .field("Increase", &arcadeeat::Increase)
        .field("IncreaseAlien", &arcadeeat::IncreaseAlien)
        .field("resetBtn", &arcadeeat::resetBtn)
        .field("BestScore", &arcadeeat::BestScore)
        .field("AsteroidsLeft", &arcadeeat::AsteroidsLeft)
        .field("newHighscoreAnim", &arcadeeat::newHighscoreAnim)
        .field("newHighscore2", &arcadeeat::newHighscore2)
        .field("warning", &arcadeeat::warning)
        .field("Spark", &arcadeeat::Spark)
        .field("ohno", &arcadeeat::ohno)
        .field("pausebutton", &arcadeeat::pausebutton)
        .field("cameraShake", &arcadeeat::cameraShake)
        .field("YouLostControl", &arcadeeat::YouLostControl)
        .field("ShakyText", &arcadeeat::ShakyText)
        .field("ImageGO", &arcadeeat::ImageGO)
        .field("Explosionfire", &arcadeeat::Explosionfire)
        .field("TripleMenu", &arcadeeat::TripleMenu)
        .field("plus100Pts", &arcadeeat::plus100Pts)
        .field("RelaxTimer", &arcadeeat::RelaxTimer)
        .field("Asteroidleft", &arcadeeat::Asteroidleft)
        .field("GameOverSpark", &arcadeeat::GameOverSpark)
        .field("FreezePlayer", &arcadeeat::FreezePlayer)
        .field("ResetTable", &arcadeeat::ResetTable)
        .field("AllDebrisGone", &arcadeeat::AllDebrisGone)
        .field("fiveHdrdpts", &arcadeeat::fiveHdrdpts)
        .field("Halfleft", &arcadeeat::Halfleft)
        .handler("Reset", &arcadeeat::Reset)
        .handler("Reset2", &arcadeeat::Reset2)
        .handler("Reset3", &arcadeeat::Reset3);
}

void arcadeeat::Reset() {
    eater_rules::deleteRecord(prefs(), kRelaxRecord, BestScore, newHighscore2, {TripleMenu, ResetTable});
}

void arcadeeat::Reset2() {
    eater_rules::askToDeleteRecord({TripleMenu, ResetTable});
}

void arcadeeat::Reset3() {
    eater_rules::keepRecord({TripleMenu, ResetTable});
}

void arcadeeat::onStart() {
    // Undoes a frozen start: the Relax round plays at once.
    time().setTimeScale(1);
    TripleMenu.setActive(false);
    resetBtn.setActive(false);
    newHighscoreAnim.setActive(false);
    newHighscore2.setActive(false);
    warning.setActive(false);
    ohno.setActive(false);
    pausebutton.setActive(true);
    tickSource = eater_rules::takeTickSource(*this, kName);
    eater_rules::warnIfScoreLabelsUnset(log(), kName, "BestScore", Letters, BestScore);
    eater_rules::showStoredRecord(prefs(), kRelaxRecord.key, BestScore);
    if (Tag.empty())
        log().warning("arcadeeat: Tag is not set, so no food scores; set it to the scoring food's tag.");
    YouLostControl.setActive(false);
    ShakyText.setActive(false);
    ImageGO.setActive(false);
    FreezePlayer.setActive(false);
    ResetTable.setActive(false);
    AllDebrisGone.setActive(false);
    fiveHdrdpts.setActive(false);
    Halfleft.setActive(false);
    Asteroidleft.setActive(true);
}

void arcadeeat::onFrame() {
    // While the orb stays too big these repeat every frame: an effect copy and a new loss.
    if (eater_rules::applySizeLimits(*this, Min, Max, warning, Explosionfire)) loseRound();

    if (scene().exists(tags::TimesUp)) {
        ImageGO.setActive(true);
        warning.setActive(false);
        pausebutton.setActive(false);
        Asteroidleft.setActive(false);
        RelaxTimer.setActive(false);
        resetBtn.setActive(true);
        eater_rules::showEndOfRoundMenu(scene(), TripleMenu);
    }

    const bool laid = fieldLaid();
    if (rammedSinceLastStep_) {
        rammedSinceLastStep_ = false;
        showAsteroidsLeft();
    }
    if (laid && !scene().exists(tags::Debris)) {
        // Once the signal object has been destroyed below there is nothing left to show.
        AllDebrisGone.setActive(true);
        showAsteroidsLeft();
    }
    if (scene().exists(tags::AllDebrisGone)) {
        eater_rules::addPoints(services(), scoreBoard(), kClearedFieldPoints, {newHighscore2});
        // Gone at the end of the frame, so the bonus is given once.
        scene().destroy(scene().find(tags::AllDebrisGone));
        fiveHdrdpts.setActive(true);
    }

    if (eater_rules::takeRewardBonus(scene(), plus100Pts, log(), kName))
        eater_rules::addPoints(services(), scoreBoard(), kRewardPoints, {newHighscore2});

    // Nothing hides the hint again; an ad offer on screen only holds it back.
    if (laid && scene().count(tags::Debris) <= kHalfLeft && !scene().exists(tags::Interstitial))
        Halfleft.setActive(true);
}

void arcadeeat::onTriggerContact2D(SceneObject& other) {
    // The tests are not exclusive: with Tag "food2" a "food2" meets the first and the fourth.
    if (other.hasTag(Tag)) eatScoringFood(other);
    if (other.hasTag(tags::Food)) eater_rules::eatPlainFood(*this, other, IncreaseAlien);
    if (other.hasTag(tags::Debris)) ramDebris();
    if (other.hasTag(tags::Food2)) eater_rules::sparkAndTick(*this, Spark, tickSource);
    if (other.hasTag(tags::Food6Bleu)) springScoreTrap(other);
}

Sequence arcadeeat::TimeSuspend2() {
    return eater_rules::showGameOverImage(ImageGO);
}

void arcadeeat::loseRound() {
    eater_rules::loseRound(*this, TimeSuspend2(), FreezePlayer, GameOverSpark);
}

eater_rules::ScoreBoard arcadeeat::scoreBoard() {
    return {Score, Letters, kRelaxRecord, BestScore};
}

// The achievements need a scoring contact that lands on the exact score; a bonus that
// reaches it does not count.
void arcadeeat::eatScoringFood(SceneObject& food) {
    growBy(transform(), Increase);
    food.setActive(false);
    eater_rules::addPoints(services(), scoreBoard(), kFoodPoints, {newHighscoreAnim, newHighscore2});
    if (Score == kVeryGoodScore) gameServices().unlockAchievement(kVeryGoodAchievement);
    if (Score == kBestScore) gameServices().unlockAchievement(kBestAchievement);
}

// The rock itself is not touched here: a roaming rock shatters on its own side of the
// contact, and one that does not stays in play and on the counter.
void arcadeeat::ramDebris() {
    if (scene().exists(tags::Boost)) {
        rammedSinceLastStep_ = true;
        return;
    }
    eater_rules::takeHarmfulDebrisHit(log(), kName, {cameraShake, YouLostControl, ShakyText, CollisionCount},
                                      [this] { loseRound(); });
}

void arcadeeat::springScoreTrap(SceneObject& trap) {
    eater_rules::spawnAtOrb(*this, Spark);
    trap.setActive(false);
    Score = 0;
    eater_rules::setLabel(Letters, eater_rules::scoreText(Score));
    ohno.setActive(true);
}

// The movers lay the debris field with a repeating call, which runs after the frame steps and
// places a few rocks a frame, from the first frame on and only while game time runs. Judged
// before it is complete, the field would read as cleared (the 500 points at once) or as half
// cleared. So the field counts as laid at the first frame step that finds no more rocks than
// the one before, with game time having run in the frame between; a scene with no field at
// all is then cleared from its second frame step.
bool arcadeeat::fieldLaid() {
    if (fieldLaid_) return true;
    const std::size_t debris = scene().count(tags::Debris);
    fieldLaid_ = debrisAtLastStep_ && debris <= *debrisAtLastStep_ && timeRanAtLastStep_;
    debrisAtLastStep_ = debris;
    timeRanAtLastStep_ = time().deltaTime() > 0;
    if (fieldLaid_) showAsteroidsLeft();
    return fieldLaid_;
}

// The rocks actually in play: a rammed rock has hidden itself by now, so a rock counts
// once however often it is rammed, and the count never goes below 0.
void arcadeeat::showAsteroidsLeft() {
    AsteroidsCount = static_cast<std::int32_t>(scene().count(tags::Debris));
    eater_rules::setLabel(AsteroidsLeft, std::string(kAsteroidsPrefix) + std::to_string(AsteroidsCount));
}

}  // namespace orbivore
