#include "arena/timer_script.h"

#include "platform/schema.h"

#include <cmath>

#include "arena/clock_format.h"

namespace orbivore {

void TimerScript::describe(Schema<TimerScript>& schema) {
    schema.field("timerText", &TimerScript::timerText);
}

void TimerScript::onStart() {
    startTime = time().time();
}

void TimerScript::onFrame() {
    const double elapsed = time().time() - startTime;
    const long long minutes = static_cast<long long>(elapsed) / 60;
    // The seconds are rounded and the minutes are not, so 59.7 s reads "00:60".
    const double seconds = std::fmod(elapsed, 60.0);
    if (timerText) timerText->text = formatTwoDigits(minutes) + ":" + formatTwoDigitsRounded(seconds);
}

}  // namespace orbivore
