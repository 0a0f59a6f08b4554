#pragma once
// The scheduler runs timed sequences (coroutines) and repeating and delayed calls.
//
// Design note.
// - A sequence starts at once and runs to its first wait inside `start`. It is resumed in a
//   later frame only: in the timed-sequence phase for frame, scaled and real waits, in the
//   end-of-frame phase for end-of-frame waits. A wait asked for in frame N never resumes in
//   frame N, except an end-of-frame wait asked for before that frame's end-of-frame phase.
// - Scaled waits compare the clock's game time, which stands still at time scale 0; real
//   waits compare real time.
// - Entries are owned through unique_ptr so that a sequence or call that starts another one
//   while it runs (growing the list) never invalidates the entry being run. Stopped entries
//   are marked and removed by `sweep` at the end of the frame.
// - Stopping a sequence destroys its coroutine frame at once, unless the sequence is the one
//   running (it stopped itself, say by hiding its own object): then the frame is destroyed
//   as soon as it suspends.
// - A repeating call fires once per elapsed interval, up to 1000 times a frame; the rest of a
//   backlog is dropped. An interval of 0 or less fires once per frame. Fires that fall due
//   while the owner's object is hidden are skipped; the schedule runs on, so a repeating
//   call shown again fires at its next interval, not for the ones it missed.
// - A delayed call that falls due while its object is hidden is not dropped: it waits and
//   runs once, in the first timed-sequence phase that finds the object shown again (even at
//   time scale 0, since its time has already come). Only cancelling it, or the end of its
//   component, removes it; `callPending` stays true while it waits.
// - Entries name their component by handle, not by pointer. The world stops and cancels a
//   component's entries when it destroys it, but should one be missed, its handle reads as
//   none once the object is gone: the sequence is ended unresumed and the call dropped
//   unrun, here and in `sweep`.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object_ref.h"
#include "platform/time.h"

namespace orbivore {
class Component;
}

namespace orbivore::engine {

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceId start(Component& owner, Sequence sequence);
    void stop(SequenceId id);
    void stopOwnedBy(const Component& owner);
    bool running(SequenceId id) const;

    void addCall(Component& owner, std::string_view name, double firstDelay, double interval, bool repeating,
                 std::function<void()> call);
    void cancelCalls(const Component& owner, std::string_view name);
    void cancelCallsOwnedBy(const Component& owner);
    bool callPending(const Component& owner, std::string_view name) const;

    // The timed-sequence phase: resumes due sequences, then fires due calls.
    void runSequencePhase();
    void runEndOfFramePhase();
    // Drops finished and stopped entries. Call when nothing is running.
    void sweep();

    std::size_t sequenceCount() const;

    static constexpr int kMaxCallsPerFrame = 1000;

private:
    using Owner = ComponentRef<Component>;

    struct SequenceEntry {
        SequenceId id;
        Owner owner;
        Sequence::Handle handle;
        WaitRequest wait;
        double resumeAt = 0;
        std::uint64_t suspendedInFrame = 0;
        bool suspendedDuringEndOfFrame = false;
        bool running = false;
        bool stopped = false;  // no longer to be resumed; the frame is gone or going
    };
    struct CallEntry {
        Owner owner;
        std::string name;
        double due = 0;
        double interval = 0;
        bool repeating = false;
        bool cancelled = false;
        std::function<void()> call;
    };

    static Owner ownerOf(Component& component);
    void resume(SequenceEntry& entry);
    void resumeIfOwned(SequenceEntry& entry);
    void afterRun(SequenceEntry& entry);
    void destroyFrame(SequenceEntry& entry);

    const Clock& clock_;
    std::vector<std::unique_ptr<SequenceEntry>> sequences_;
    std::vector<std::unique_ptr<CallEntry>> calls_;
    std::uint64_t nextId_ = 1;
    bool inEndOfFramePhase_ = false;
};

}  // namespace orbivore::engine
