#pragma once
// Input scripts: timed input as plain text, one event per line, written by hand and read by
// --input (recordings of play are replays: app/replay/). The format is documented in
// docs/running.md:
//
//   0.5   pointer 640 360        # pixels, origin bottom-left
//   1.0   key down 32            # a key code or a key name (Space, Escape, A, UpArrow, ...)
//   1.1   key up Space
//   2.0   button down Fire
//   3.0   axis Horizontal 1
//   4.0   click pausebutton      # the active interface object of that name
//   4.5   click-at 1224 56       # the left button at a screen point: what is in front takes it
//   @90   click "Play Again"     # "@N": frame N; quotes keep spaces and '#' in a name
//   @91   frame-time 0.0172      # this frame lasts 0.0172 s instead of 1/fps
//
// A time in seconds applies in the first frame whose real time reaches it (frame N ends at
// N / fps seconds); "@N" names the frame itself, and the first frame is @1. Events of one
// frame add up into one input frame, presses before releases.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/engine.h"
#include "engine/result.h"

namespace orbivore::app {

struct PointerMove {
    Vec2 position{0, 0};
    friend bool operator==(const PointerMove&, const PointerMove&) = default;
};
struct KeyChange {
    int code = 0;
    bool down = true;
    friend bool operator==(const KeyChange&, const KeyChange&) = default;
};
struct ButtonChange {
    std::string name;
    bool down = true;
    friend bool operator==(const ButtonChange&, const ButtonChange&) = default;
};
struct AxisChange {
    std::string name;
    float value = 0;  // the engine holds axes to -1..1
    friend bool operator==(const AxisChange&, const AxisChange&) = default;
};
struct Click {
    std::string objectName;
    friend bool operator==(const Click&, const Click&) = default;
};
// The left mouse button goes down and up at a screen point, as a player's click does: the
// interface ray-casts it, so a panel in front of a button takes it. The pointer stays there.
struct ClickAt {
    Vec2 position{0, 0};
    friend bool operator==(const ClickAt&, const ClickAt&) = default;
};

// The length of one frame, in real seconds.
struct FrameTime {
    float seconds = 0;
    friend bool operator==(const FrameTime&, const FrameTime&) = default;
};

using InputEvent = std::variant<PointerMove, KeyChange, ButtonChange, AxisChange, Click, ClickAt, FrameTime>;

// Adds one event to a frame: to its input, or, for a frame time, to its length.
void applyEvent(const InputEvent& event, engine::InputFrame& frame, float& deltaTime);

struct TimedEvent {
    std::uint64_t frame = 1;  // 1 is the first frame
    InputEvent event;
    friend bool operator==(const TimedEvent&, const TimedEvent&) = default;
};

struct InputScript {
    std::vector<TimedEvent> events;  // in frame order

    // The frame of the last event, or 0 when there is none.
    std::uint64_t lastFrame() const { return events.empty() ? 0 : events.back().frame; }
};

// Reads a script's text. Times in seconds become frames at `framesPerSecond`. A bad line
// gives a message "<fileName>:<line>: what is wrong; how to fix it".
engine::Result<InputScript> parseInputScript(std::string_view text, std::string_view fileName,
                                             double framesPerSecond);
// Reads a script file; an unreadable file gives a message naming it.
engine::Result<InputScript> readInputScript(const std::filesystem::path& file, double framesPerSecond);

}  // namespace orbivore::app
