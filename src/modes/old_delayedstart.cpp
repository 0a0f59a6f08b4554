#include "modes/old_delayedstart.h"

#include "platform/schema.h"

namespace orbivore {

void oldDelayedstart::describe(Schema<oldDelayedstart>& s) {
    s.field("countDown", &oldDelayedstart::countDown).field("timez", &oldDelayedstart::timez);
}

void oldDelayedstart::onStart() {
    startSequence(CountdownToStart());
}

// Waits like countdown3, in real time with the first test inside the start step, but ends
// with play still frozen.
Sequence oldDelayedstart::CountdownToStart() {
    time().setTimeScale(0);
    const double endTime = time().realTime() + timez;
    while (time().realTime() < endTime)
        co_await nextFrame();
    countDown.setActive(true);
    time().setTimeScale(0);
}

}  // namespace orbivore
