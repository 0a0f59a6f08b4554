#pragma once
// The engine: owns every system and runs the frame.
//
// One frame, in order:
//   1. the clock advances by the frame's time (unscaled time clamped to 1/3 s, then scaled);
//      input for the frame is applied, and the steering keys move the pointer in a steered
//      scene while no focus panel is open; the ad provider moves its ads on; posted work runs
//   2. start steps of components enabled since the last frame
//   3. physics steps, as many as the accumulated scaled time allows at 0.02 s (at most 16):
//      each runs start steps, the components' physics steps, the 2D world step, and then
//      delivers the contacts that began, and the 3D trigger contacts
//   4. pointer events and clicks on interface elements, or on the ads shown over them, then
//      key shortcuts and the keyboard focus (none while an ad covers the screen)
//   5. start steps, then frame steps
//   6. timed sequences, then repeating and delayed calls
//   7. start steps, then late frame steps
//   8. end-of-frame waits
//   9. timed destructions that fell due, pending destructions, then a requested scene load
// Everything runs on the calling thread. Work posted from other threads (an ad platform's
// reward) is run at the start of the next frame, in arrival order, after the ad platform
// has moved its ads on (engine/online/ad_provider.h), so a reward its advance hands over
// is raised in that frame. An ad on screen takes the pointer and the named clicks that
// land on it: the interface behind it gets none.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content_configuration.h"
#include "engine/engine_services.h"
#include "engine/host/clipboard.h"
#include "engine/input/input_frame.h"
#include "engine/input/key_steering.h"
#include "engine/interface/interface_system.h"
#include "engine/online/ad_provider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics3d.h"
#include "engine/rendering/draw_view.h"
#include "engine/rendering/rendering_system.h"
#include "engine/scheduling/frame_clock.h"
#include "engine/scheduling/scheduler.h"
#include "engine/world/world.h"
#include "platform/ads.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/class_wide.h"
#include "platform/game_services.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/render_quality.h"
#include "platform/schema.h"
#include "platform/time.h"

namespace orbivore::engine {

class SceneLibrary;

struct EngineConfig {
    std::uint64_t seed = 1;
    Vec2 screenSize{1280, 720};
    // Where the store, the log file and other files go; empty keeps everything in memory.
    std::filesystem::path dataFolder;
    bool logToStderr = true;
    // What the game's content configures (content/config.json): the named buttons and axes,
    // the identifiers the advertising and game-services platforms answer with, and how the
    // house ads behave. Empty: no names at all, and house ads that always fill.
    ContentConfiguration content;
    // The engine's run is the process's last work (the game's own run, not a test's or a
    // replay check's): at shutdown the scene library leaves what only holds memory for the
    // process's exit to give back rather than freeing it block by block.
    bool endsWithTheProcess = false;
};

// The parts a front end or a test may replace (a window, a sound device, an ad network).
// Empty ones are headless: the house ads (engine/online/house_ads.h) and the offline game
// services take their identifiers and settings from EngineConfig::content; one plugged in
// here brings its own. Headless, the quality settings and the clipboard's text are kept
// (KeptRenderQuality, KeptClipboard).
struct Backends {
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Log> log;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<AdProvider> ads;
    std::unique_ptr<GameServices> gameServices;
    std::unique_ptr<RenderQualityControl> renderQuality;
    std::unique_ptr<Clipboard> clipboard;
};

class Engine {
public:
    // `registry` may come with components registered already: the game registers its own
    // while its store opens.
    explicit Engine(EngineConfig config = {}, Backends backends = {}, ComponentRegistry registry = {});
    // Tears down in this order: the world's objects (their last steps still reach every
    // service), then the scene library, then the services.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    ComponentRegistry& registry() { return registry_; }
    // Where the world gets its scenes from. The engine owns it and keeps it until its world
    // is gone, so no caller has to order lifetimes. Set it before the first scene starts:
    // the objects of a loaded scene use their library's templates.
    void setLibrary(std::unique_ptr<SceneLibrary> library);
    // Null until setLibrary, and again after shutdown.
    SceneLibrary* library() { return library_.get(); }
    const SceneLibrary* library() const { return library_.get(); }

    // Loads the first scene. False when it could not be loaded (the error is logged).
    bool start(std::string_view sceneName);
    void runFrame(float unscaledDeltaTime, const InputFrame& input = {});
    void runFrames(int count, float unscaledDeltaTime);
    // Ends the game as quitting does: disable and destroy steps run, the scene library goes
    // (no scene loads after) and the store is saved.
    void shutdown();
    bool quitRequested() const { return application_->quitRequested(); }

    // Runs `work` on the main thread at the start of the next frame. Thread-safe.
    void post(std::function<void()> work);

    World& world() { return world_; }
    Clock& clock() { return clock_.clock(); }
    Input& input() { return input_; }
    KeySteering& steering() { return steering_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    Physics2D& physics() { return *physics_; }
    Physics3D& physics3d() { return physics3d_; }
    Log& log() { return *log_; }
    PreferenceStore& prefs() { return *prefs_; }
    RenderingSystem& rendering() { return rendering_; }
    Audio& audio() { return *audio_; }
    InterfaceSystem& ui() { return interface_; }
    // What there is to draw, up to date as of this call (see engine/rendering/draw_view.h).
    const DrawView& drawView();
    // The house ads and the offline game services (engine/online/) unless others were
    // plugged in.
    AdProvider& ads() { return *ads_; }
    GameServices& gameServices() { return *gameServices_; }
    Application& application() { return *application_; }
    Services& services() { return *services_; }
    // The game's class-wide values: they last as long as this engine, across scene loads.
    ClassWideValues& classWide() { return classWide_; }
    const EngineConfig& config() const { return config_; }

private:
    void runPosted();
    void runClicks(const std::vector<std::string>& clicks);
    std::unique_ptr<AdProvider> houseAdvertising();
    std::unique_ptr<GameServices> offlineGameServices();

    EngineConfig config_;
    ClassWideValues classWide_;  // before the systems that reach it, so it goes after them
    FrameClock clock_;
    Input input_;
    KeySteering steering_;
    Random random_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Physics2D> physics_;
    Physics3D physics3d_;
    std::unique_ptr<AdProvider> ads_;
    std::unique_ptr<GameServices> gameServices_;
    std::unique_ptr<RenderQualityControl> renderQuality_;
    std::unique_ptr<Application> application_;
    ComponentRegistry registry_;
    Scheduler scheduler_;
    std::unique_ptr<SceneLibrary> library_;
    World world_;
    RenderingSystem rendering_;
    InterfaceSystem interface_;
    DrawView drawView_{rendering_, interface_, clock_.clock(), input_, steering_, *ads_};
    std::unique_ptr<EngineServices> services_;

    double physicsAccumulator_ = 0;
    bool shutDown_ = false;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::atomic<bool> anyPosted_{false};  // posted_ may hold work
};

}  // namespace orbivore::engine
