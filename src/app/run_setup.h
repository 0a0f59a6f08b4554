#pragma once
// The steps a run and a replay's playback share: the window, the desktop's part of the
// platform, the engine the game services post to, and the quality settings.

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/command_line.h"
#include "desktop/desktop.h"
#include "engine/engine.h"
#include "engine/result.h"

namespace orbivore::app {

// One line for the person at the terminal: "orbivore: <message>".
void tell(std::ostream& err, const std::string& message);

// The desktop when a window is wanted and a display exists. Without a display a run goes
// on headless, said in one line; a screenshot cannot.
engine::Result<std::optional<desktop::Desktop>> openWindow(const RunOptions& options, std::ostream& err);

// The engine the game services hand their main-thread work to. They are made before it and
// then owned by it, so it is set before any component can reach them, and outlives them.
struct MainThread {
    engine::Engine* engine = nullptr;
};
// Posts to the main thread's engine once it is set.
std::function<void(std::function<void()>)> postTo(std::shared_ptr<MainThread> mainThread);

// The window's share of the platform: the quality settings and the clipboard. The desktop
// was opened before the engine and goes after it.
void plugDesktop(engine::Backends& backends, desktop::Desktop& desktop);

// The quality settings the player chose on the settings screen, before the first frame;
// `fullscreen` makes this run fullscreen whatever was stored.
void applyStoredQuality(bool fullscreen, engine::Engine& engine);

}  // namespace orbivore::app
