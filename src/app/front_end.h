#pragma once
// The window's front end as the runner sees it: a window with its drawing, live input and
// sound, the platform services that go with them, and screenshots. The desktop's
// (app/desktop/desktop_front_end.h, over SDL) lives in the module orbivore-desktop.so, which
// the game loads only when a window is to open (app/front_end_module.h); tests link it in.
//
// It opens in two steps, so that the window's opening overlaps the game's own start-up:
//
//   std::unique_ptr<FrontEnd> frontEnd = TRY(opener(request));  // display and sound device
//   frontEnd->plug(backends);       // then the game opens, on another thread if need be
//   TRY(frontEnd->openWindow());    // meanwhile, on this thread: the window and its drawing
//   ... the window loop drives frontEnd->window() ...
//
// Every call comes from the thread that opened it (SDL's video stays there). The front end
// outlives the engine it plugged into.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_window.h"
#include "engine/engine.h"
#include "engine/result.h"

namespace orbivore::app {

struct WindowRequest {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool softwareRenderer = false;  // the same pixels everywhere (tests, benchmarks)
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Hands the engine to be the front end's services: the sound device as its audio, the
    // quality settings as the window applies them, the system clipboard. Once, before the
    // game opens.
    virtual void plug(engine::Backends& backends) = 0;
    // Why the game plays silently, for the log; empty when there is a sound device.
    virtual std::string soundProblem() const = 0;

    // Opens the window and makes its drawing ready. Fails with what to do.
    virtual engine::Result<void> openWindow() = 0;
    // Once the window opened: what the window loop drives.
    virtual GameWindow& window() = 0;
    // Draws the engine's state and saves it to `file` without showing it (--screenshot).
    virtual engine::Result<std::filesystem::path> screenshot(engine::Engine& engine,
                                                             const std::filesystem::path& file) = 0;
};

// Opens a front end: finds the display and the sound device. Fails, with a message that
// says what to do, when there is no display or no front end to load.
using FrontEndOpener = std::function<engine::Result<std::unique_ptr<FrontEnd>>(const WindowRequest&)>;

// What the module exports, by name: the build it belongs to (the game's version and this
// interface's), checked before anything else is called, so that a module of another build
// is refused rather than run against an engine it does not know; and the opener.
inline constexpr int kFrontEndInterface = 1;
inline constexpr const char* kFrontEndBuildSymbol = "orbivore_front_end_build";
inline constexpr const char* kFrontEndEntrySymbol = "orbivore_open_front_end";
using FrontEndEntry = void (*)(const WindowRequest* request,
                               engine::Result<std::unique_ptr<FrontEnd>>* opened);
// "<version>/<interface>", as both sides write it.
inline std::string frontEndBuild(const std::string& version) {
    return version + "/" + std::to_string(kFrontEndInterface);
}

}  // namespace orbivore::app
