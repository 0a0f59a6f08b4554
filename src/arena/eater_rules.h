#pragma once
// Rules every eater on the player's orb shares, whatever the mode: the size limits, growth,
// the score label and the record update. Small free functions, so each mode's eater stays a
// plain component and the rules live in one place.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "arena/growth.h"
#include "platform/audio.h"
#include "platform/camera_shake.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/services.h"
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
// An equal score is not a new record. Returns whether the record was beaten.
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

}  // namespace orbivore::eater_rules
