#include "arena/eater_rules.h"

#include <algorithm>

#include "arena/catalogue.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace orbivore::eater_rules {

Vec3 clampScale(Vec3 scale, float min, float max) {
    return {std::clamp(scale.x, min, max), std::clamp(scale.y, min, max), std::clamp(scale.z, min, max)};
}

float scaleMagnitude(Vec3 scale) {
    return length(scale);
}

bool isWarningSize(Vec3 scale) {
    return scaleMagnitude(scale) >= kWarningMagnitude;
}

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
    if (services.prefs.getInt(place.key, 0) >= score) return false;
    services.prefs.setInt(place.key, score);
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

}  // namespace orbivore::eater_rules
