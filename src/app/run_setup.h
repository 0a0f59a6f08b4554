#pragma once
// The steps a run and a replay's playback share: the front end and its window, the engine
// the game services post to, and the quality settings.

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/command_line.h"
#include "app/front_end.h"
#include "engine/engine.h"
#include "engine/result.h"

namespace orbivore::app {

// One line for the person at the terminal: "orbivore: <message>".
void tell(std::ostream& err, const std::string& message);

// The front end when a window is wanted and a display exists, its window not yet open; none
// for a headless run. Without a display, or without a front end to load, a run goes on
// headless, said in one line; a screenshot cannot.
engine::Result<std::unique_ptr<FrontEnd>> openFrontEnd(const RunOptions& options,
                                                       const FrontEndOpener& opener, std::ostream& err);

// Opens the front end's window. Where it cannot open the run goes on headless, said in one
// line (false); a screenshot cannot.
engine::Result<bool> openWindow(FrontEnd& frontEnd, const RunOptions& options, std::ostream& err);

// The engine the game services hand their main-thread work to. They are made before it and
// then owned by it, so it is set before any component can reach them, and outlives them.
struct MainThread {
    engine::Engine* engine = nullptr;
};
// Posts to the main thread's engine once it is set.
std::function<void(std::function<void()>)> postTo(std::shared_ptr<MainThread> mainThread);

// The quality settings the player chose on the settings screen, before the first frame;
// `fullscreen` makes this run fullscreen whatever was stored.
void applyStoredQuality(bool fullscreen, engine::Engine& engine);

}  // namespace orbivore::app
