#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <future>
#include <numeric>

#include "engine/audio/headless_audio.h"
#include "engine/host/local_application.h"
#include "engine/input/input_state.h"
#include "engine/online/house_ads.h"
#include "engine/online/offline_game_services.h"
#include "engine/rendering/kept_render_quality.h"
#include "engine/store/memory_preference_store.h"
#include "engine/world/scene_library.h"
#include "platform/audio.h"
#include "platform/camera_shake.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/widgets.h"

namespace orbivore::engine {

namespace {

constexpr int kMaxPhysicsStepsPerFrame = 16;

class StderrLog final : public Log {
public:
    explicit StderrLog(bool echo) : echo_(echo) {}
    void write(LogLevel level, std::string_view line) override {
        if (!echo_) return;
        const char* prefix = level == LogLevel::Info      ? "info"
                             : level == LogLevel::Warning ? "warning"
                                                          : "error";
        std::fprintf(stderr, "[%s] %.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }

private:
    bool echo_;
};

}  // namespace

Engine::Engine(EngineConfig config, Backends backends, ComponentRegistry registry)
    : config_(std::move(config)),
      random_(config_.seed),
      log_(backends.log ? std::move(backends.log) : std::make_unique<StderrLog>(config_.logToStderr)),
      prefs_(backends.prefs ? std::move(backends.prefs) : std::make_unique<MemoryPreferenceStore>()),
      audio_(backends.audio ? std::move(backends.audio) : std::make_unique<HeadlessAudio>(clock_.clock())),
      physics_(makeBox2dPhysics()),
      ads_(backends.ads ? std::move(backends.ads) : houseAdvertising()),
      gameServices_(backends.gameServices ? std::move(backends.gameServices) : offlineGameServices()),
      renderQuality_(backends.renderQuality ? std::move(backends.renderQuality)
                                            : std::make_unique<KeptRenderQuality>()),
      application_(std::make_unique<LocalApplication>(config_.dataFolder, std::move(backends.clipboard))),
      registry_(std::move(registry)),
      scheduler_(clock_.clock()),
      world_(clock_.clock(), *log_),
      interface_(world_, rendering_) {
    rendering_.setScreenSize(config_.screenSize);
    rendering_.setQuality(*renderQuality_);
    services_ = std::make_unique<EngineServices>(
        EngineServices{{world_, clock_.clock(), input_, *prefs_, *log_, random_, rendering_, *audio_,
                        interface_, *ads_, *gameServices_, *application_, classWide_},
                       world_,
                       scheduler_,
                       *physics_,
                       physics3d_,
                       steering_});
    world_.setServices(*services_);
}

Engine::~Engine() {
    // Written out rather than left to the order of the members. The world empties first,
    // while its objects' disable and destruction steps can still use every service; the
    // library goes next (shutdown), as its scenes' templates are no longer used and it holds
    // on to the registry, the audio, the rendering and the log; the services go last, as
    // members.
    shutdown();
}

void Engine::setLibrary(std::unique_ptr<SceneLibrary> library) {
    assert(world_.loadHistory().empty() &&
           "set the scene library before the first scene starts: loaded objects use its templates");
    // The world points at the new library before the old one goes.
    world_.setLibrary(library.get());
    library_ = std::move(library);
}

bool Engine::start(std::string_view sceneName) {
    return world_.loadNow(sceneName);
}

std::unique_ptr<AdProvider> Engine::houseAdvertising() {
    return std::make_unique<HouseAds>(
        config_.content.houseAds, config_.content.online.advertising, *log_,
        [this](std::function<void()> work) { post(std::move(work)); }, config_.seed);
}

std::unique_ptr<GameServices> Engine::offlineGameServices() {
    return std::make_unique<OfflineGameServices>(
        *log_, [this](std::function<void()> work) { post(std::move(work)); },
        config_.content.online.gameServices());
}

void Engine::post(std::function<void()> work) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
    anyPosted_.store(true, std::memory_order_release);
}

void Engine::runPosted() {
    // Most frames have nothing posted: a flag spares them the lock.
    if (!anyPosted_.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex_);
        work.swap(posted_);
        anyPosted_.store(false, std::memory_order_relaxed);
    }
    for (auto& item : work)
        item();
}

void Engine::runFrame(float unscaledDeltaTime, const InputFrame& frame) {
    if (shutDown_) return;
    clock_.advance(unscaledDeltaTime);
    const Vec2 pointerBefore = input_.pointerPosition();
    applyInputFrame(input_, frame, config_.content.input);
    const bool pointerMoved = input_.pointerPosition() != pointerBefore;
    // A press or release of the mouse's button is the mouse's too, wherever the pointer is.
    const bool mouseUsed = pointerMoved || input_.keyDown(keys::Mouse0) || input_.keyUp(keys::Mouse0);
    // An open panel takes the steering keys to its buttons.
    steering_.steer(input_, {.mouseMoved = mouseUsed,
                             .focusPanelOpen = interface_.focusPanelOpen(),
                             .unscaledDeltaTime = clock_.clock().unscaledDeltaTime(),
                             .screenSize = rendering_.screenSize(),
                             .camera = rendering_.mainCamera()});
    ads_->advance({clock_.clock().realTime(), rendering_.screenSize(), &input_});
    runPosted();
    world_.runStartSteps();

    physicsAccumulator_ += clock_.clock().deltaTime();
    const double fixed = clock_.clock().fixedDeltaTime();
    int steps = 0;
    while (physicsAccumulator_ >= fixed - 1e-9 && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= fixed;
        ++steps;
        world_.runStartSteps();
        world_.runPhysicsSteps();
        world_.deliverContacts2D(physics_->step(static_cast<float>(fixed)));
        physics3d_.deliver(physics3d_.step(), world_);
    }
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = std::min(physicsAccumulator_, fixed);

    interface_.update(input_,
                      steering_.steersPointer() ? InterfaceSystem::PointerOwner::Keys
                                                : InterfaceSystem::PointerOwner::Mouse,
                      ads_->covers(input_.pointerPosition()) ? PointerCover::ByOverlay : PointerCover::None);
    runClicks(frame.clicks);
    // The keys move the focus of an interface no ad covers.
    if (!ads_->coversScreen())
        interface_.navigate(
            input_, {.unscaledDeltaTime = clock_.clock().unscaledDeltaTime(), .pointerMoved = pointerMoved});

    world_.runStartSteps();
    world_.runFrameSteps();
    scheduler_.runSequencePhase();
    world_.runStartSteps();
    world_.runLateFrameSteps();
    scheduler_.runEndOfFramePhase();
    world_.endFrame();
    scheduler_.sweep();
}

void Engine::runClicks(const std::vector<std::string>& clicks) {
    for (const std::string& name : clicks) {
        if (ads_->click(name)) continue;
        if (ads_->coversScreen()) {
            log_->warning("Click on \"" + name +
                          "\": an ad covers the screen, so the game behind it takes no "
                          "clicks; close the ad first.");
            continue;
        }
        if (!interface_.click(name))
            log_->warning("Click on \"" + name + "\": no active object has that name.");
    }
}

const DrawView& Engine::drawView() {
    drawView_.refresh();
    return drawView_;
}

void Engine::runFrames(int count, float unscaledDeltaTime) {
    for (int i = 0; i < count && !application_->quitRequested(); ++i)
        runFrame(unscaledDeltaTime);
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    world_.shutdown();
    // No scene loads from here on. The library is a great many small blocks: when the process
    // ends with this run they are left for its exit, else freed on a thread while the store
    // saves, which mostly waits for the disk (the one after the other, should no thread be had).
    world_.setLibrary(nullptr);
    std::future<void> freed;
    if (config_.endsWithTheProcess && library_) {
        library_->leaveMemoryToExit();
        library_.reset();
    } else {
        freed = std::async(std::launch::async | std::launch::deferred,
                           [library = std::move(library_)]() mutable { library.reset(); });
    }
    prefs_->save();
    if (freed.valid()) freed.wait();
}

}  // namespace orbivore::engine
