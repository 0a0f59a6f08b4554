#include "engine/engine.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "engine/headless_audio.h"
#include "engine/local_application.h"
#include "engine/memory_preference_store.h"
#include "engine/offline_ads.h"
#include "engine/offline_game_services.h"
#include "engine/scene_library.h"
#include "platform/audio.h"
#include "platform/camera_shake.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/widgets.h"

namespace orbivore::engine {

namespace {

constexpr double kMaxFrameTime = 1.0 / 3.0;  // a stall never throws the game further forward
constexpr int kMaxPhysicsStepsPerFrame = 16;
constexpr std::size_t kSmoothingFrames = 8;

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

// Named buttons and the horizontal axis, from the keys behind them.
struct ButtonBinding {
    const char* name;
    int keys[2];
};
constexpr ButtonBinding kButtons[] = {{"Fire", {keys::Mouse0, 306 /* left control */}},
                                      {"Jump", {keys::Space, 0}}};

}  // namespace

Engine::Engine(EngineConfig config, Backends backends)
    : config_(std::move(config)),
      random_(config_.seed),
      log_(backends.log ? std::move(backends.log) : std::make_unique<StderrLog>(config_.logToStderr)),
      prefs_(backends.prefs ? std::move(backends.prefs) : std::make_unique<MemoryPreferenceStore>()),
      audio_(backends.audio ? std::move(backends.audio) : std::make_unique<HeadlessAudio>(clock_)),
      physics_(makeBox2dPhysics()),
      ads_(std::make_unique<OfflineAdvertising>(
          clock_, [this](std::function<void()> work) { post(std::move(work)); },
          std::map<std::string, std::string>{{"applicationId", "orbivore-app"},
                                             {"bannerUnitId", "orbivore-banner"},
                                             {"interstitialUnitId", "orbivore-interstitial"},
                                             {"rewardedVideoUnitId", "orbivore-rewarded"}})),
      gameServices_(std::make_unique<OfflineGameServices>(
          *log_, [this](std::function<void()> work) { post(std::move(work)); },
          std::map<std::string, std::string>{})),
      application_(std::make_unique<LocalApplication>(config_.dataFolder)),
      scheduler_(clock_),
      world_(clock_, *log_),
      interface_(world_) {
    rendering_.setScreenSize(config_.screenSize);
    services_ = std::make_unique<EngineServices>(
        EngineServices{{world_, clock_, input_, *prefs_, *log_, random_, rendering_, *audio_, interface_,
                        *ads_, *gameServices_, *application_},
                       world_,
                       scheduler_,
                       *physics_,
                       physics3d_});
    world_.setServices(*services_);
}

Engine::~Engine() {
    shutdown();
}

bool Engine::start(std::string_view sceneName) {
    return world_.loadNow(sceneName);
}

void Engine::post(std::function<void()> work) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void Engine::runPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex_);
        work.swap(posted_);
    }
    for (auto& item : work)
        item();
}

void Engine::applyInput(const InputFrame& frame) {
    for (auto& bits : input_.keys_)
        bits &= Input::kHeld;
    for (auto& [name, bits] : input_.buttons_)
        bits &= Input::kHeld;
    if (frame.pointer) input_.pointer_ = *frame.pointer;

    auto setKey = [&](int code, bool down) {
        if (code <= 0 || code >= keys::Count) return;
        auto& bits = input_.keys_[static_cast<std::size_t>(code)];
        if (down && !(bits & Input::kHeld)) bits = Input::kHeld | Input::kDown;
        if (!down && (bits & Input::kHeld))
            bits = static_cast<std::uint8_t>((bits & ~Input::kHeld) | Input::kUp);
    };
    auto setButton = [&](const std::string& name, bool down) {
        auto& bits = input_.buttons_[name];
        if (down && !(bits & Input::kHeld)) bits = Input::kHeld | Input::kDown;
        if (!down && (bits & Input::kHeld))
            bits = static_cast<std::uint8_t>((bits & ~Input::kHeld) | Input::kUp);
    };
    for (int code : frame.keysPressed)
        setKey(code, true);
    for (int code : frame.keysReleased)
        setKey(code, false);
    for (const auto& name : frame.buttonsPressed)
        setButton(name, true);
    for (const auto& name : frame.buttonsReleased)
        setButton(name, false);
    // Keys drive the named buttons too.
    for (const ButtonBinding& binding : kButtons) {
        for (int code : binding.keys) {
            if (code && input_.keyDown(code)) setButton(binding.name, true);
            if (code && input_.keyUp(code)) setButton(binding.name, false);
        }
    }
    for (const auto& [name, value] : frame.axes)
        input_.axes_[name] = std::clamp(value, -1.0f, 1.0f);
    if (!frame.axes.count("Horizontal")) {
        const bool right = input_.key(keys::RightArrow) || input_.key(keys::D);
        const bool left = input_.key(keys::LeftArrow) || input_.key(keys::A);
        if (right != left || input_.axes_.count("Horizontal"))
            input_.axes_["Horizontal"] = static_cast<float>(right) - static_cast<float>(left);
    }
}

void Engine::runFrame(float unscaledDeltaTime, const InputFrame& frame) {
    if (shutDown_) return;
    const double realDelta = std::clamp(static_cast<double>(unscaledDeltaTime), 0.0, kMaxFrameTime);
    ++clock_.frameCount_;
    clock_.unscaledDeltaTime_ = static_cast<float>(realDelta);
    clock_.deltaTime_ = static_cast<float>(realDelta * clock_.timeScale_);
    clock_.time_ += clock_.deltaTime_;
    clock_.realTime_ += realDelta;
    if (recentDeltas_.size() < kSmoothingFrames)
        recentDeltas_.push_back(clock_.deltaTime_);
    else
        recentDeltas_[nextDelta_++ % kSmoothingFrames] = clock_.deltaTime_;
    clock_.smoothFrameTime_ = std::accumulate(recentDeltas_.begin(), recentDeltas_.end(), 0.0f) /
                              static_cast<float>(recentDeltas_.size());

    applyInput(frame);
    runPosted();
    world_.runStartSteps();

    physicsAccumulator_ += clock_.deltaTime_;
    const double fixed = clock_.fixedDeltaTime_;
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

    interface_.update(input_);
    for (const std::string& name : frame.clicks) {
        if (!interface_.click(name))
            log_->warning("Click on \"" + name + "\": no active object has that name.");
    }

    world_.runStartSteps();
    world_.runFrameSteps();
    scheduler_.runSequencePhase();
    world_.runStartSteps();
    world_.runLateFrameSteps();
    scheduler_.runEndOfFramePhase();
    world_.endFrame();
    scheduler_.sweep();
}

void Engine::runFrames(int count, float unscaledDeltaTime) {
    for (int i = 0; i < count && !application_->quitRequested(); ++i)
        runFrame(unscaledDeltaTime);
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    world_.shutdown();
    prefs_->save();
}

}  // namespace orbivore::engine
