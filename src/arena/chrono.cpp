#include "arena/chrono.h"

#include <cmath>

#include "arena/catalogue.h"
#include "arena/clock_format.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kPink{255, 105, 180, 255};
constexpr Color32 kYellow{255, 255, 0, 255};
constexpr float kLastSeconds = 15;
constexpr float kCountingFontSize = 36;
constexpr float kLastSecondsFontSize = 45;
constexpr float kTickVolume = 0.5f;
// Per frame, not per second: at 60 frames per second one signal gains 3.2 s every second.
constexpr float kBonusPerFrame = 0.07f;
}  // namespace

void Chrono::describe(Schema<Chrono>& schema) {
    schema.field("timesUp", &Chrono::timesUp)
        .field("ImageGO", &Chrono::ImageGO)
        .field("TimesUpText", &Chrono::TimesUpText)
        .field("TimerPro", &Chrono::TimerPro);
}

void Chrono::onStart() {
    timerSeconds = object().componentRef<TextLabel>();
    if (!timerSeconds)
        log().warning(
            "Chrono: its object has no TextLabel, so the clock counts unseen; add a TextLabel to it.");
    paint(kBlack);
    timesUp.setActive(false);
    myAudio = object().componentRef<SoundSource>();
    if (!myAudio)
        log().warning("Chrono: its object has no SoundSource, so the clock ticks silently; add one to it.");
    ImageGO.setActive(false);
    TimesUpText.setActive(false);
    TimerPro.setActive(true);
}

void Chrono::onFrame() {
    timer -= time().deltaTime();

    // Both parts take the sign of the time: below 0 the label reads like "-01:-01".
    const auto minutes = static_cast<long long>(std::floor(timer / 60));
    const auto seconds = static_cast<long long>(std::floor(std::fmod(timer, 60.0f)));
    if (timerSeconds) timerSeconds->text = formatTwoDigits(minutes) + ":" + formatTwoDigits(seconds);

    // Repeated every frame; a bonus that lifts the time above 0 again does not end it.
    if (timer <= 0) {
        ImageGO.setActive(true);
        timesUp.setActive(true);
        TimerPro.setActive(false);
    }
    if (timer > kLastSeconds) {
        paint(kBlack);
        setVolume(0);
        setFontSize(kCountingFontSize);
    }
    if (timer <= kLastSeconds) {
        setVolume(kTickVolume);
        paint(kRed);
        setFontSize(kLastSecondsFontSize);
    }
    // The label already shows the time before this frame's bonus.
    if (scene().exists(tags::BonusTime)) {
        paint(kPink);
        timer += kBonusPerFrame;
    }
    if (scene().exists(tags::BonusTime2)) {
        paint(kYellow);
        timer += kBonusPerFrame;
    }
    if (scene().exists(tags::TimesUp)) {
        setVolume(0);
        TimerPro.setActive(false);
    }
}

void Chrono::paint(Color32 color) {
    if (timerSeconds) timerSeconds->color = color;
}

void Chrono::setFontSize(float size) {
    if (timerSeconds) timerSeconds->fontSize = size;
}

void Chrono::setVolume(float volume) {
    if (myAudio) myAudio->volume = volume;
}

}  // namespace orbivore
