#include "engine/scheduling/scheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/component.h"

namespace orbivore::engine {

Scheduler::~Scheduler() {
    for (auto& entry : sequences_)
        destroyFrame(*entry);
}

Scheduler::Owner Scheduler::ownerOf(Component& component) {
    return Owner(component.objectRef(), &component);
}

SequenceId Scheduler::start(Component& owner, Sequence sequence) {
    auto entry = std::make_unique<SequenceEntry>();
    entry->id = SequenceId{nextId_++};
    entry->owner = ownerOf(owner);
    entry->handle = sequence.release();
    SequenceEntry& ref = *entry;
    sequences_.push_back(std::move(entry));
    // The body runs now, up to its first wait; it may start further sequences meanwhile.
    resume(ref);
    return ref.id;
}

void Scheduler::resume(SequenceEntry& entry) {
    entry.running = true;
    entry.wait = {};
    entry.handle.resume();
    entry.running = false;
    afterRun(entry);
}

// A sequence whose component is gone is never resumed: its body would run on a dead `this`.
void Scheduler::resumeIfOwned(SequenceEntry& entry) {
    if (!entry.owner) {
        entry.stopped = true;
        destroyFrame(entry);
        return;
    }
    resume(entry);
}

void Scheduler::afterRun(SequenceEntry& entry) {
    if (entry.stopped || entry.handle.done()) {
        entry.stopped = true;
        destroyFrame(entry);
        return;
    }
    const WaitRequest& wait = entry.handle.promise().wait;
    entry.wait = wait;
    entry.suspendedInFrame = clock_.frameCount();
    entry.suspendedDuringEndOfFrame = inEndOfFramePhase_;
    switch (wait.kind) {
        case WaitKind::ScaledSeconds:
            entry.resumeAt = clock_.time() + wait.seconds;
            break;
        case WaitKind::RealSeconds:
            entry.resumeAt = clock_.realTime() + wait.seconds;
            break;
        default:
            entry.resumeAt = 0;
            break;
    }
}

void Scheduler::destroyFrame(SequenceEntry& entry) {
    if (entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void Scheduler::stop(SequenceId id) {
    for (auto& entry : sequences_) {
        if (entry->id == id && !entry->stopped) {
            entry->stopped = true;
            if (!entry->running) destroyFrame(*entry);
        }
    }
}

void Scheduler::stopOwnedBy(const Component& owner) {
    for (auto& entry : sequences_) {
        if (!entry->stopped && entry->owner.get() == &owner) {
            entry->stopped = true;
            if (!entry->running) destroyFrame(*entry);
        }
    }
}

bool Scheduler::running(SequenceId id) const {
    return std::any_of(sequences_.begin(), sequences_.end(),
                       [&](const auto& e) { return e->id == id && !e->stopped; });
}

void Scheduler::runSequencePhase() {
    const std::uint64_t frame = clock_.frameCount();
    // Sequences started from here on are appended and, having just run, are not due.
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        SequenceEntry& entry = *sequences_[i];
        if (entry.stopped || entry.running || entry.suspendedInFrame >= frame) continue;
        bool due = false;
        switch (entry.wait.kind) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::ScaledSeconds:
                due = clock_.time() >= entry.resumeAt;
                break;
            case WaitKind::RealSeconds:
                due = clock_.realTime() >= entry.resumeAt;
                break;
            case WaitKind::EndOfFrame:
            case WaitKind::None:
                break;
        }
        if (due) resumeIfOwned(entry);
    }

    const double now = clock_.time();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        CallEntry& call = *calls_[i];
        if (call.cancelled || now < call.due) continue;
        if (!call.repeating) {
            const Component* owner = call.owner.get();
            if (!owner) {
                call.cancelled = true;  // its component is gone
                continue;
            }
            // Due while its object is hidden: it waits, and runs once the object is shown.
            if (!owner->object().activeInHierarchy()) continue;
            call.cancelled = true;
            // Spent, so its function is moved out rather than copied.
            auto fn = std::move(call.call);
            fn();
            continue;
        }
        int fired = 0;
        while (!call.cancelled && now >= call.due) {
            if (fired == kMaxCallsPerFrame) {
                call.due = now + std::max(call.interval, 0.0);  // drop the rest of the backlog
                break;
            }
            ++fired;
            if (call.interval > 0)
                call.due += call.interval;
            else
                call.due = now + 1e-9;  // once per frame
            // Looked up for every fire, in case the one before ended the component.
            const Component* owner = call.owner.get();
            if (!owner) {
                call.cancelled = true;
                break;
            }
            // Fires of a hidden object are skipped; the schedule runs on.
            if (owner->object().activeInHierarchy()) {
                // Copy: the call may cancel itself, and registering new calls may grow the list.
                auto fn = call.call;
                fn();
            }
        }
    }
}

void Scheduler::runEndOfFramePhase() {
    inEndOfFramePhase_ = true;
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        SequenceEntry& entry = *sequences_[i];
        if (entry.stopped || entry.running || entry.wait.kind != WaitKind::EndOfFrame) continue;
        // An end-of-frame wait asked for during this phase belongs to the next frame.
        if (entry.suspendedDuringEndOfFrame && entry.suspendedInFrame == clock_.frameCount()) continue;
        resumeIfOwned(entry);
    }
    inEndOfFramePhase_ = false;
}

void Scheduler::addCall(Component& owner, std::string_view name, double firstDelay, double interval,
                        bool repeating, std::function<void()> call) {
    auto entry = std::make_unique<CallEntry>();
    entry->owner = ownerOf(owner);
    entry->name = std::string(name);
    entry->due = clock_.time() + std::max(firstDelay, 0.0);
    entry->interval = interval;
    entry->repeating = repeating;
    entry->call = std::move(call);
    calls_.push_back(std::move(entry));
}

void Scheduler::cancelCalls(const Component& owner, std::string_view name) {
    for (auto& call : calls_)
        if (!call->cancelled && call->owner.get() == &owner && call->name == name) call->cancelled = true;
}

void Scheduler::cancelCallsOwnedBy(const Component& owner) {
    for (auto& call : calls_)
        if (!call->cancelled && call->owner.get() == &owner) call->cancelled = true;
}

bool Scheduler::callPending(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return !c->cancelled && c->owner.get() == &owner && c->name == name;
    });
}

void Scheduler::sweep() {
    for (auto& entry : sequences_) {
        if (!entry->stopped && !entry->running && !entry->owner) {
            entry->stopped = true;
            destroyFrame(*entry);
        }
    }
    std::erase_if(sequences_, [](const auto& e) { return e->stopped && !e->running; });
    std::erase_if(calls_, [](const auto& c) { return c->cancelled || !c->owner; });
}

std::size_t Scheduler::sequenceCount() const {
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace orbivore::engine
