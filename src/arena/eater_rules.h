#pragma once
// Rules every eater on the player's orb shares, whatever the mode: the size limits, growth,
// the score label and the record update. Small free functions, so each mode's eater stays a
// plain component and the rules live in one place.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "arena/growth.h"
#include "platform/audio.h"
#include "platform/camera_shake.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/services.h"
#include "platform/time.h"
#include "platform/widgets.h"

namespace orbivore::eater_rules {

// Each axis of the orb's local scale is kept in [kMinScale, kMaxScale] at every frame step.
inline constexpr float kMinScale = 1.3f;
inline constexpr float kMaxScale = 10.0f;
// Scale magnitudes (length of the local scale vector) at which the orb is too big: first a
// warning, then the round is lost. An orb scaled s on every axis has magnitude s * sqrt(3).
inline constexpr float kWarningMagnitude = 5.0f;
inline constexpr float kLossMagnitude = 7.0f;

// A harmful debris hit shakes the camera this long and this hard.
inline constexpr float kDebrisShakeSeconds = 2.0f;
inline constexpr float kDebrisShakeMagnitude = 3.0f;

// Points of one scoring pickup.
inline constexpr std::int32_t kFoodPoints = 10;

inline constexpr std::string_view kScorePrefix = "SCORE: ";
inline constexpr std::string_view kNewRecordSuffix = "!";

// Each axis clamped on its own, so a flattened orb stays flattened.
Vec3 clampScale(Vec3 scale, float min = kMinScale, float max = kMaxScale);
float scaleMagnitude(Vec3 scale);
bool isWarningSize(Vec3 scale);  // magnitude 5 or more
bool isLosingSize(Vec3 scale);   // magnitude 7 or more

// "SCORE: " followed by the score in decimal.
std::string scoreText(std::int32_t score);
// Writes a label if the scene gave one; a missing label is left out rather than crashing.
void setLabel(const ComponentRef<TextLabel>& label, std::string text);

// Where a mode keeps its best score.
struct RecordPlace {
    std::string_view key;          // preference key of the stored integer record (missing = 0)
    std::string_view leaderboard;  // leaderboard that receives new records; empty for none
};

// The record update: a score strictly greater than the stored record is stored, shown on
// the label followed by "!", the markers are shown and the score goes to the leaderboard.
// An equal score is not a new record. The store compares once more as it writes
// (setIntIfGreater), so a higher record another copy of the game stored meanwhile stays
// and this score is no record. Returns whether the record was beaten.
bool updateRecord(Services& services, const RecordPlace& place, std::int32_t score,
                  const ComponentRef<TextLabel>& recordLabel, std::initializer_list<ObjectRef> markers);

// Shows the stored record (missing = 0) in decimal on the label.
void showStoredRecord(const PreferenceStore& prefs, std::string_view key,
                      const ComponentRef<TextLabel>& recordLabel);
// Erases the record: its key is deleted, so it reads 0, and the label shows "0".
void eraseRecord(PreferenceStore& prefs, std::string_view key, const ComponentRef<TextLabel>& recordLabel);

// Takes the rewarded bonus if its signal is up: hides `signalObject` (the eater's
// "plus100Pts" reference) and returns true once per raise. Should the scene tag another
// object instead, that one is hidden too and the log says what to set; otherwise the
// bonus would be credited again every frame.
bool takeRewardBonus(Scene& scene, const ObjectRef& signalObject, Log& log, std::string_view eaterName);

// The camera shake of a harmful debris hit. The scene may leave the shake unset; the hit
// then goes on without one and the log says what to set.
void shakeForDebrisHit(const ComponentRef<CameraShake>& shake, Log& log, std::string_view eaterName);
// Plays the eating tick if the orb has a sound source.
void playTick(const ComponentRef<SoundSource>& tickSource);

// What the Timer and Relax eaters share beyond the rules above: their start, the points and
// the record, the size limits, the losses, the debris hit, the end-of-round menu and the
// record's reset buttons. Each eater passes its own fields by reference.

// --- Start step ---

// The orb's own sound source, which plays the eating tick; without one the log says what to add.
ComponentRef<SoundSource> takeTickSource(Component& eater, std::string_view eaterName);
// Logs what to set when the score label or the record label is missing.
void warnIfScoreLabelsUnset(Log& log, std::string_view eaterName, std::string_view recordFieldName,
                            const ComponentRef<TextLabel>& scoreLabel,
                            const ComponentRef<TextLabel>& recordLabel);

// --- Points ---

// An eater's running score with its label and its record, by reference.
struct ScoreBoard {
    std::int32_t& score;
    const ComponentRef<TextLabel>& scoreLabel;
    const RecordPlace& record;
    const ComponentRef<TextLabel>& recordLabel;
};

// Adds points: the score and its label, then the record update with these markers.
void addPoints(Services& services, ScoreBoard board, std::int32_t points,
               std::initializer_list<ObjectRef> markers);

// --- Size limits and losses ---

// The first rules of every frame step: clamps each scale axis; while the orb is too big
// (magnitude 5) shows `warning` and spawns `explosionfire` at the orb every frame, otherwise
// hides the warning. Returns whether the orb is big enough to lose the round (magnitude 7):
// the eater then loses it, again every frame while it stays that big.
bool applySizeLimits(Component& eater, float min, float max, const ObjectRef& warning,
                     const TemplateRef& explosionfire);

// The body of the eaters' TimeSuspend2: 0.3 s of game time after a loss, the game-over
// image is shown.
inline constexpr double kGameOverImageDelay = 0.3;
Sequence showGameOverImage(ObjectRef imageGO);

// The round is lost: starts `timeSuspend` (the eater's TimeSuspend2), shows `freezePlayer`
// (it carries "freezeGame") and spawns `gameOverSpark` at the orb.
void loseRound(Component& eater, Sequence timeSuspend, const ObjectRef& freezePlayer,
               const TemplateRef& gameOverSpark);

// An eater's side of an unshielded debris hit, by reference.
struct DebrisHit {
    const ComponentRef<CameraShake>& cameraShake;
    const ObjectRef& youLostControl;  // warning texts of the first hit
    const ObjectRef& shakyText;
    std::int32_t& collisionCount;  // harmful hits so far
};

// A harmful debris hit: the camera shakes, the warning texts show and the hit is counted;
// the second hit and every later one calls `loseRound` and hides the warning texts again.
void takeHarmfulDebrisHit(Log& log, std::string_view eaterName, DebrisHit hit,
                          const std::function<void()>& loseRound);

// --- Contacts ---

// Spawns a copy of `objectTemplate` at the orb, with no rotation.
void spawnAtOrb(Component& eater, const TemplateRef& objectTemplate);
// The effects of eating: a `spark` at the orb and the tick.
void sparkAndTick(Component& eater, const TemplateRef& spark, const ComponentRef<SoundSource>& tickSource);
// Plain "food": eaten either way, but the orb grows by `increaseAlien` only without the boost.
void eatPlainFood(Component& eater, SceneObject& food, float increaseAlien);

// The super orb: a shock wave at the orb, the pickup hidden, and the debris-clearing wave
// raised by showing `superDestroy`; the object then tagged "SuperDestroy2" is destroyed
// `waveSeconds` later. Once the wave's object is gone there is nothing left to show and
// nothing to destroy: the pickup is still eaten, but no wave runs.
void eatSuperOrb(Component& eater, SceneObject& pickup, const TemplateRef& shockWave,
                 const ObjectRef& superDestroy, float waveSeconds);

// The clearing wave, every frame step: while "SuperDestroy2" holds, every "Debris" object
// goes, including debris that arrives while the wave runs.
void sweepDebrisDuringWave(Scene& scene);

// --- End of the round and the record's reset buttons ---

// Shows the end-of-round menu unless an ad offer ("InterTimer") holds it back until it is gone.
void showEndOfRoundMenu(const Scene& scene, const ObjectRef& tripleMenu);

// The end-of-round menu and the confirmation panel that takes its place to delete the record.
struct RecordResetPanels {
    const ObjectRef& tripleMenu;
    const ObjectRef& resetTable;
};
// Reset: deletes the stored record, shows "0" on its label, hides the record marker and the
// confirmation, and returns to the menu.
void deleteRecord(PreferenceStore& prefs, const RecordPlace& place,
                  const ComponentRef<TextLabel>& recordLabel, const ObjectRef& newRecordMarker,
                  RecordResetPanels panels);
// Reset2: the confirmation in place of the menu.
void askToDeleteRecord(RecordResetPanels panels);
// Reset3: the confirmation goes, the record stays.
void keepRecord(RecordResetPanels panels);

}  // namespace orbivore::eater_rules
