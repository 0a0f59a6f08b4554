/*
 * Turns a real-time deadline, fixed once in the start step, into a label text worked out afresh
 * from the clock on each frame, so a slow frame skips ahead and never stretches the count.
 */
#include "modes/countdown_digits.h"

#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/schema.h"
#include "platform/time.h"

namespace orbivore {

void CountdownDigits::describe(Schema<CountdownDigits>& s) {
    s.field("seconds", &CountdownDigits::seconds);
}

void CountdownDigits::onStart() {
    label_ = object().componentRef<TextLabel>();
    if (!label_)
        log().warning(
            "CountdownDigits: its object has no TextLabel, so no count is shown; add one to the object.");
    endTime_ = time().realTime() + seconds;
    showSecondsLeft();
}

void CountdownDigits::onFrame() {
    showSecondsLeft();
}

void CountdownDigits::showSecondsLeft() {
    const double left = endTime_ - time().realTime();
    // Leaves the last text standing, so a finished count still reads "1", not "0".
    if (!label_ || left <= 0) return;
    // Whole seconds rounded up: "3" for the first second, "1" for the last.
    label_->text = std::to_string(static_cast<int>(std::ceil(left)));
}

}  // namespace orbivore
