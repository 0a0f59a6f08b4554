// The content configuration (content/config.json), read from a file written from the
// input; an accepted one then makes an engine, as app::openGame does, which plays a frame
// with every configured key held and one with them let go, then asks its house ads for a
// banner, an interstitial and the rewarded video and shows them once they answer.
//
// Whatever the file holds: a configuration or a message naming the file; an engine takes
// every configuration the reader accepts, its axes stay within -1..1, the ads' cards lie
// at finite places and one showing of the video pays once at most.

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/content/content_configuration.h"
#include "engine/engine.h"
#include "engine/online/ad_overlay.h"
#include "engine/store/memory_preference_store.h"
#include "engine/world/scene_library.h"
#include "fuzz_support.h"
#include "platform/ads.h"
#include "platform/notification.h"

namespace {

using namespace orbivore;

bool finite(const ScreenRect& rect) {
    return std::isfinite(rect.min.x) && std::isfinite(rect.min.y) && std::isfinite(rect.max.x) &&
           std::isfinite(rect.max.y);
}

void checkOverlays(engine::AdProvider& ads) {
    for (const engine::AdOverlay& overlay : ads.overlays()) {
        fuzz::require(finite(overlay.rect), "an ad lies at a finite place");
        for (const engine::AdText& text : overlay.texts)
            fuzz::require(finite(text.rect) && std::isfinite(text.fontSize),
                          "an ad's text lies at a finite place", text.text);
        for (const engine::AdButton& button : overlay.buttons)
            fuzz::require(finite(button.rect), "an ad's button lies at a finite place", button.name);
    }
}

// The house ads as the game uses them; frames of the longest time the clock takes, so that
// answers, the interstitial's closing and the video's end come within the 60 frames.
void showAds(engine::Engine& engine) {
    engine::AdProvider& ads = engine.ads();
    ads.initialize("fuzz");
    const std::shared_ptr<Banner> banner = ads.createBanner("banner", BannerSize{}, BannerPosition::Top);
    banner->load(AdRequest{});
    const std::shared_ptr<Interstitial> interstitial = ads.createInterstitial("interstitial");
    interstitial->load(AdRequest{});
    RewardedVideo& video = ads.rewardedVideo();
    video.load(AdRequest{}, "video");
    int rewards = 0;
    const Connection paid = video.rewardEarned().connect([&rewards](const Reward&) { ++rewards; });
    for (int frame = 0; frame < 60; ++frame) {
        if (frame == 10 && interstitial->isLoaded()) interstitial->show();
        if (frame == 30 && video.isLoaded()) video.show();
        engine.runFrame(1.0f / 3);
        checkOverlays(ads);
    }
    fuzz::require(rewards <= 1, "one showing of the video pays once at most");
}

void play(const engine::ContentConfiguration& configuration) {
    engine::EngineConfig config;
    config.logToStderr = false;
    config.content = configuration;
    engine::Backends backends;
    backends.log = std::make_unique<fuzz::QuietLog>();
    backends.prefs = std::make_unique<engine::MemoryPreferenceStore>();
    engine::Engine engine(config, std::move(backends));
    engine.setLibrary(std::make_unique<engine::CodeSceneLibrary>());

    engine::InputFrame held;
    const engine::InputBindings& bindings = configuration.input;
    for (const auto& [name, codes] : bindings.buttons)
        held.keysPressed.insert(held.keysPressed.end(), codes.begin(), codes.end());
    for (const auto& [name, axis] : bindings.axes) {
        held.keysPressed.insert(held.keysPressed.end(), axis.positive.begin(), axis.positive.end());
        held.keysPressed.insert(held.keysPressed.end(), axis.negative.begin(), axis.negative.end());
    }
    engine::InputFrame released;
    released.keysReleased = held.keysPressed;
    for (const engine::InputFrame& frame : {held, released}) {
        engine.runFrame(1.0f / 60, frame);
        for (const auto& [name, codes] : bindings.buttons)
            static_cast<void>(engine.input().button(name));
        for (const auto& [name, axis] : bindings.axes) {
            const float value = engine.input().axis(name);
            fuzz::require(value >= -1 && value <= 1, "an axis stays within -1..1", name);
        }
    }
    for (const auto& [name, identifier] : configuration.online.advertising)
        fuzz::require(engine.ads().identifier(name) == identifier,
                      "the advertising platform answers with the configured identifier", name);
    showAds(engine);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder scratch;
    const std::filesystem::path file = scratch.path() / "config.json";
    fuzz::writeFile(file, fuzz::textOf(data, size));
    auto configuration = engine::readContentConfiguration(file);
    if (!configuration) {
        fuzz::require(configuration.error().starts_with(file.string() + ":"),
                      "a configuration message starts with the file's name", configuration.error());
        return 0;
    }
    play(configuration.value());
    return 0;
}
