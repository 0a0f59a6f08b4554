#pragma once
// Time and scheduling: the clock components read, and the timed sequences they write as
// C++20 coroutines.
//
// A timed sequence is a member function returning `Sequence` that `co_await`s one of the
// waits below. `Component::startSequence` runs it at once up to its first wait; the engine
// resumes it in the timed-sequence phase of a later frame (end-of-frame waits: in the
// end-of-frame phase). The sequence belongs to the component that started it: it ends with
// the component, and hiding the component's object stops it for good.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace orbivore {

// The game's time. The engine advances it once per frame; only the time scale is set by
// game code. At time scale 0 the scaled frame time is 0, no physics steps run, and scaled
// waits and repeating calls stand still, while frames and real-time waits go on.
class Clock {
public:
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    float deltaTime() const { return deltaTime_; }  // scaled seconds since the last frame
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float smoothFrameTime() const { return smoothFrameTime_; }  // average of recent frame times
    double time() const { return time_; }                       // scaled seconds since start
    double realTime() const { return realTime_; }               // unscaled seconds since start
    float fixedDeltaTime() const { return fixedDeltaTime_; }    // the physics step, 0.02 s
    std::uint64_t frameCount() const { return frameCount_; }

    // The engine's way to advance the clock (engine/scheduling/frame_clock.h).
    struct EngineAccess;

private:
    float timeScale_ = 1;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float smoothFrameTime_ = 0;
    double time_ = 0;
    double realTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    std::uint64_t frameCount_ = 0;
};

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
};

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        WaitRequest wait;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The awaitable behind every wait: it records what the sequence waits for, and the
// scheduler decides when to resume it.
struct SequenceWait {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept { handle.promise().wait = request; }
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (stands still while the time scale is 0).
inline SequenceWait waitSeconds(double seconds) {
    return {{WaitKind::ScaledSeconds, seconds}};
}
// Waits `seconds` of real time, whatever the time scale.
inline SequenceWait waitRealSeconds(double seconds) {
    return {{WaitKind::RealSeconds, seconds}};
}
// Waits until the timed-sequence phase of the next frame.
inline SequenceWait nextFrame() {
    return {{WaitKind::NextFrame, 0}};
}
// Waits until the end-of-frame phase of the current frame.
inline SequenceWait endOfFrame() {
    return {{WaitKind::EndOfFrame, 0}};
}

// Names a running timed sequence so that it can be stopped; 0 names none.
struct SequenceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const SequenceId&, const SequenceId&) = default;
};

}  // namespace orbivore
