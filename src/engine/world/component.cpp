/*
 * Passes a component's requests on: enabling goes to the host of its scene object, timed sequences
 * and named calls go to the scheduler. New sequences and calls are handed over with the component
 * as their owner, which is how they can later be stopped together. Scheduling needs the services
 * to be attached first, while enabling also works before that.
 */
#include <cassert>

#include "engine/engine_services.h"
#include "engine/scheduling/scheduler.h"
#include "platform/component.h"
#include "platform/log.h"

namespace orbivore {

namespace {
engine::EngineServices& engineOf(Services* services) {
    assert(services && "the component is not attached to a scene object yet");
    return engine::engineServices(*services);
}
}  // namespace

void Component::setEnabled(bool enabled) {
    // Before attachment there is no host to tell, so only the flag is kept.
    if (!state_.object) {
        state_.enabled = enabled;
        return;
    }
    state_.object->host().setEnabled(*this, enabled);
}

SequenceId Component::startSequence(Sequence sequence) {
    assert(state_.object && "startSequence on a component that is not attached to a scene object");
    if (!state_.object->activeInHierarchy()) {
        // A hidden object's sequences are stopped, so one started there never runs.
        log().warning("A timed sequence was started on a hidden scene object; it does not run.");
        return {};
    }
    return engineOf(state_.services).scheduler.start(*this, std::move(sequence));
}

void Component::stopSequence(SequenceId id) {
    engineOf(state_.services).scheduler.stop(id);
}

void Component::stopAllSequences() {
    engineOf(state_.services).scheduler.stopOwnedBy(*this);
}

// Differs from delayCall in the flag and the interval, which are false and 0 there. Unlike
// startSequence, neither looks at whether the object is hidden.
void Component::repeatCall(std::string_view name, double firstDelay, double interval,
                           std::function<void()> call) {
    engineOf(state_.services).scheduler.addCall(*this, name, firstDelay, interval, true, std::move(call));
}

void Component::delayCall(std::string_view name, double delay, std::function<void()> call) {
    engineOf(state_.services).scheduler.addCall(*this, name, delay, 0, false, std::move(call));
}

void Component::cancelCall(std::string_view name) {
    engineOf(state_.services).scheduler.cancelCalls(*this, name);
}

bool Component::callPending(std::string_view name) const {
    return engineOf(state_.services).scheduler.callPending(*this, name);
}

}  // namespace orbivore
