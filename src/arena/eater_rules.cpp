/*
 * Carries out the steps an eater component hands over during its round. No function here keeps
 * state of its own: score, hit count and scene objects stay with the caller and are reached
 * through references. In a frame step, applySizeLimits adjusts the orb and its result tells the
 * caller whether the round is lost. Points travel through addPoints to the score label and on to
 * updateRecord, which alone decides whether the markers and the leaderboard hear of them. Optional
 * labels, sounds and the camera shake may be unset, and the helpers then skip them.
 */
#include "arena/eater_rules.h"

#include <algorithm>

#include "arena/catalogue.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace orbivore::eater_rules {

// With the default limits, (0.5, 4, 12) becomes (1.3, 4, 10). std::clamp requires min not to
// exceed max, so callers passing their own limits must keep that order.
Vec3 clampScale(Vec3 scale, float min, float max) {
    return {std::clamp(scale.x, min, max), std::clamp(scale.y, min, max), std::clamp(scale.z, min, max)};
}

float scaleMagnitude(Vec3 scale) {
    return length(scale);
}

// The limit itself counts. A uniform scale of 2.8 has magnitude about 4.85 and gives no warning;
// 2.9 has about 5.02 and does.
bool isWarningSize(Vec3 scale) {
    return scaleMagnitude(scale) >= kWarningMagnitude;
}

// One long axis is enough: a scale of 7 on a single axis already reaches the limit, whatever the
// other two are. A uniform orb gets there between 4.0 (about 6.93) and 4.1 (about 7.10).
bool isLosingSize(Vec3 scale) {
    return scaleMagnitude(scale) >= kLossMagnitude;
}

std::string scoreText(std::int32_t score) {
    return std::string(kScorePrefix) + std::to_string(score);
}

void setLabel(const ComponentRef<TextLabel>& label, std::string text) {
    if (TextLabel* target = label.get()) target->text = std::move(text);
}

bool updateRecord(Services& services, const RecordPlace& place, std::int32_t score,
                  const ComponentRef<TextLabel>& recordLabel, std::initializer_list<ObjectRef> markers) {
    // A missing record reads as 0, so a score of 0 or below never counts as a record.
    if (services.prefs.getInt(place.key, 0) >= score) return false;
    // Compared again in the store: another copy of the game on the same data folder may
    // have stored a higher record since this one read it, and a record never goes down.
    if (!services.prefs.setIntIfGreater(place.key, score)) return false;
    // Reached only once the store has accepted the score, so the label, the markers and the
    // leaderboard never announce a record that was not stored.
    setLabel(recordLabel, std::to_string(score) + std::string(kNewRecordSuffix));
    for (const ObjectRef& marker : markers)
        marker.setActive(true);
    if (!place.leaderboard.empty()) services.gameServices.submitScore(place.leaderboard, score);
    return true;
}

void showStoredRecord(const PreferenceStore& prefs, std::string_view key,
                      const ComponentRef<TextLabel>& recordLabel) {
    setLabel(recordLabel, std::to_string(prefs.getInt(key, 0)));
}

void eraseRecord(PreferenceStore& prefs, std::string_view key, const ComponentRef<TextLabel>& recordLabel) {
    prefs.deleteKey(key);
    setLabel(recordLabel, "0");
}

bool takeRewardBonus(Scene& scene, const ObjectRef& signalObject, Log& log, std::string_view eaterName) {
    const ObjectRef raised = scene.find(tags::Plus100Pts);
    if (!raised) return false;
    // Hidden before the check below: if `raised` is still active afterwards, it is a different
    // object from the reference and has to be hidden separately.
    signalObject.setActive(false);
    if (raised.isActive()) {
        raised.setActive(false);
        log.warning(std::string(eaterName) + ": the object tagged \"" + std::string(tags::Plus100Pts) +
                    "\" is not its plus100Pts reference; set plus100Pts to that object in the scene.");
    }
    return true;
}

void shakeForDebrisHit(const ComponentRef<CameraShake>& shake, Log& log, std::string_view eaterName) {
    if (CameraShake* routine = shake.get()) {
        routine->shake(kDebrisShakeSeconds, kDebrisShakeMagnitude);
        return;
    }
    log.warning(std::string(eaterName) +
                ": cameraShake is not set, so the debris hit does not shake the camera; set it to the "
                "main camera's CameraShake in the scene.");
}

void playTick(const ComponentRef<SoundSource>& tickSource) {
    if (SoundSource* source = tickSource.get()) source->play();
}

// The reference is returned even when it is empty, and playTick skips an empty one, so the eater
// can keep the result without checking it.
ComponentRef<SoundSource> takeTickSource(Component& eater, std::string_view eaterName) {
    ComponentRef<SoundSource> source = eater.object().componentRef<SoundSource>();
    if (!source)
        eater.log().warning(std::string(eaterName) +
                            ": the orb has no SoundSource, so eating plays no tick; add one to the orb.");
    return source;
}

void warnIfScoreLabelsUnset(Log& log, std::string_view eaterName, std::string_view recordFieldName,
                            const ComponentRef<TextLabel>& scoreLabel,
                            const ComponentRef<TextLabel>& recordLabel) {
    // One message covers both labels, so it appears once whether one or both are missing.
    if (scoreLabel && recordLabel) return;
    log.warning(
        std::string(eaterName) + ": Letters or " + std::string(recordFieldName) +
        " is not set, so the score or the record is not shown; set both to text labels in the scene.");
}

// `board` is a copy, but its members are references, so the addition changes the eater's own
// score. With score 40, a stored record of 45 and 10 points, the labels read "SCORE: 50" and
// "50!".
void addPoints(Services& services, ScoreBoard board, std::int32_t points,
               std::initializer_list<ObjectRef> markers) {
    board.score += points;
    setLabel(board.scoreLabel, scoreText(board.score));
    updateRecord(services, board.record, board.score, board.recordLabel, markers);
}

bool applySizeLimits(Component& eater, float min, float max, const ObjectRef& warning,
                     const TemplateRef& explosionfire) {
    Transform& orb = eater.transform();
    orb.setLocalScale(clampScale(orb.localScale(), min, max));
    // Read back after clamping, so both size tests judge the limited scale. With the default
    // limits, 12 on every axis becomes 10, a magnitude of about 17.3, which both warns and loses.
    const Vec3 scale = orb.localScale();
    if (isWarningSize(scale)) {
        warning.setActive(true);
        spawnAtOrb(eater, explosionfire);
    } else {
        warning.setActive(false);
    }
    return isLosingSize(scale);
}

// `imageGO` is taken by value because the coroutine goes on after the caller has returned; a
// reference parameter could dangle once the wait is over.
Sequence showGameOverImage(ObjectRef imageGO) {
    co_await waitSeconds(kGameOverImageDelay);
    imageGO.setActive(true);
}

// Nothing here remembers an earlier loss: each call takes over a fresh sequence and spawns another
// spark.
void loseRound(Component& eater, Sequence timeSuspend, const ObjectRef& freezePlayer,
               const TemplateRef& gameOverSpark) {
    eater.startSequence(std::move(timeSuspend));
    freezePlayer.setActive(true);
    spawnAtOrb(eater, gameOverSpark);
}

void takeHarmfulDebrisHit(Log& log, std::string_view eaterName, DebrisHit hit,
                          const std::function<void()>& loseRound) {
    shakeForDebrisHit(hit.cameraShake, log, eaterName);
    hit.youLostControl.setActive(true);
    hit.shakyText.setActive(true);
    // Counts in the eater's own field through the reference. The first hit takes it from 0 to 1
    // and leaves the texts showing; the second makes it 2 and enters the branch below.
    ++hit.collisionCount;
    if (hit.collisionCount > 1) {
        // Inside this body the parameter hides the free function of the same name, so this runs
        // the caller's callback.
        loseRound();
        hit.youLostControl.setActive(false);
        hit.shakyText.setActive(false);
    }
}

void spawnAtOrb(Component& eater, const TemplateRef& objectTemplate) {
    eater.scene().spawn(objectTemplate, eater.transform().position());
}

void sparkAndTick(Component& eater, const TemplateRef& spark, const ComponentRef<SoundSource>& tickSource) {
    spawnAtOrb(eater, spark);
    playTick(tickSource);
}

// The boost is recognised by its tag in the scene, so the eater needs no link to the mover that
// started it.
void eatPlainFood(Component& eater, SceneObject& food, float increaseAlien) {
    food.setActive(false);
    if (!eater.scene().exists(tags::Boost)) growBy(eater.transform(), increaseAlien);
}

void eatSuperOrb(Component& eater, SceneObject& pickup, const TemplateRef& shockWave,
                 const ObjectRef& superDestroy, float waveSeconds) {
    spawnAtOrb(eater, shockWave);
    pickup.setActive(false);
    superDestroy.setActive(true);
    // The lookup follows the showing of `superDestroy`, since that is what raises the tag searched
    // for here. The same tag keeps sweepDebrisDuringWave working until the delayed destruction.
    eater.scene().destroy(eater.scene().find(tags::SuperDestroy), waveSeconds);
}

void sweepDebrisDuringWave(Scene& scene) {
    if (!scene.exists(tags::SuperDestroy)) return;
    for (const ObjectRef& debris : scene.findAll(tags::Debris))
        scene.destroy(debris);
}

// Does nothing while the offer exists and never hides the menu, so the call has to be repeated for
// the menu to appear after the offer has gone.
void showEndOfRoundMenu(const Scene& scene, const ObjectRef& tripleMenu) {
    if (!scene.exists(tags::InterTimer)) tripleMenu.setActive(true);
}

void deleteRecord(PreferenceStore& prefs, const RecordPlace& place,
                  const ComponentRef<TextLabel>& recordLabel, const ObjectRef& newRecordMarker,
                  RecordResetPanels panels) {
    eraseRecord(prefs, place.key, recordLabel);
    newRecordMarker.setActive(false);
    panels.resetTable.setActive(false);
    panels.tripleMenu.setActive(true);
}

// Touches only the panels; the record stays stored until deleteRecord runs.
void askToDeleteRecord(RecordResetPanels panels) {
    panels.tripleMenu.setActive(false);
    panels.resetTable.setActive(true);
}

// Leaves the menu's state alone; showEndOfRoundMenu and deleteRecord are the functions that show
// it.
void keepRecord(RecordResetPanels panels) {
    panels.resetTable.setActive(false);
}

}  // namespace orbivore::eater_rules
