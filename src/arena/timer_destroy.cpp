/*
 * Chains two equal waits, a delayed call and then a delayed destroy.
 */
#include "arena/timer_destroy.h"

#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void TimerDestroy::describe(Schema<TimerDestroy>& schema) {
    schema.field("interval", &TimerDestroy::interval).handler("Hide", &TimerDestroy::Hide);
}

void TimerDestroy::onStart() {
    delayCall("Hide", interval, [this] { Hide(); });
}

void TimerDestroy::Hide() {
    // With interval 3, a button press at 1 s destroys the object at 4 s instead of 6.
    scene().destroy(objectRef(), interval);
}

}  // namespace orbivore
