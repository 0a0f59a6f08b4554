#include "modes/countdown3.h"

#include "platform/schema.h"

namespace orbivore {

void countdown3::describe(Schema<countdown3>& s) {
    s.field("countDown", &countdown3::countDown).field("timez", &countdown3::timez);
}

void countdown3::onStart() {
    startSequence(CountdownToStart());
}

// The first test runs before the first wait, inside the start step: a timez of 0 or less
// never freezes a frame. Hiding this object while it waits stops the sequence and leaves
// the time scale at 0.
Sequence countdown3::CountdownToStart() {
    time().setTimeScale(0);
    const double endTime = time().realTime() + timez;
    while (time().realTime() < endTime)
        co_await nextFrame();
    countDown.setActive(false);
    time().setTimeScale(1);
}

}  // namespace orbivore
