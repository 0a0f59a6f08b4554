#pragma once
// The window as the window loop sees it: events and input in, pictures out, and the clock
// by which its frames are displayed. The desktop front end's
// (app/desktop/desktop_front_end.cpp), or a test's.

#include <string>

#include "app/frame_pacer.h"
#include "app/pacing_clock.h"
#include "engine/engine.h"

namespace orbivore::app {

class GameWindow {
public:
    virtual ~GameWindow() = default;
    // Reads the events that arrived since the last call into the input gathered so far.
    // False once the player closed the window.
    virtual bool poll(engine::Engine& engine) = 0;
    // The input gathered since the last take: every key and button edge once, the pointer
    // where it was last.
    virtual engine::InputFrame takeInput() = 0;
    // Draws what the engine's last frame left, presents it and lets the sound catch up.
    virtual void show(engine::Engine& engine) = 0;
    // A line of the runner's own drawn over what `show` shows (the replay player's state
    // and keys); empty for none. The game never sees it.
    virtual void setOverlay(std::string text) { (void)text; }
    // Whether presents are said to wait for the display, and how often it refreshes.
    virtual FramePacer::Display display() const = 0;
    virtual PacingClock& clock() = 0;
};

}  // namespace orbivore::app
