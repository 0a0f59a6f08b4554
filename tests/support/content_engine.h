#pragma once
// A headless engine playing the game's real content: every component registered, the
// scene files of content/ opened, frames run at a fixed time.
//
// Its house ads never fill unless the test asks, so rounds end as they would without ads
// and no offer holds back an end-of-round menu; a test of the ads starts from the content's
// settings and changes what it needs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/game_loader.h"
#include "engine/online/house_ads.h"
#include "engine/store/memory_preference_store.h"
#include "support/test_engine.h"

namespace orbivore::testing {

// Changes the content's house-ads settings for a test.
using AdSettings = std::function<void(engine::HouseAdsSettings&)>;
inline void adsNeverFill(engine::HouseAdsSettings& settings) {
    settings.fillRate = 0;
}

class ContentEngine {
public:
    explicit ContentEngine(std::uint64_t seed = 7, const AdSettings& ads = adsNeverFill) {
        TestSetup setup = testSetup(seed, log_, prefs_);
        const engine::ContentConfiguration content = gameConfiguration();
        engine::HouseAdsSettings adSettings = content.houseAds;
        ads(adSettings);
        // The engine the ads hand their rewards to is made after them.
        auto mainThread = std::make_shared<engine::Engine*>(nullptr);
        setup.backends.ads = std::make_unique<engine::HouseAds>(
            adSettings, content.online.advertising, *log_,
            [mainThread](std::function<void()> work) { (*mainThread)->post(std::move(work)); }, seed);
        // Strictly: the game sets a bad scene aside and plays on, the content's tests fail on it.
        const app::LibraryOpener everySceneSound =
            [](const std::filesystem::path& folder,
               engine::SceneFiles::Context context) -> engine::Result<std::unique_ptr<engine::SceneLibrary>> {
            auto files = TRY(engine::SceneFiles::open(folder, context));
            return std::unique_ptr<engine::SceneLibrary>(std::move(files));
        };
        auto opened =
            app::openGame(setup.config, std::move(setup.backends), ORBIVORE_CONTENT_DIR, everySceneSound);
        if (!opened) {
            error_ = opened.error();
            return;
        }
        game_ = std::move(opened).value();
        *mainThread = game_.engine.get();
    }

    // Empty when the content opened; otherwise why not.
    const std::string& error() const { return error_; }

    engine::Engine& engine() { return *game_.engine; }
    engine::World& world() { return game_.engine->world(); }
    Clock& clock() { return game_.engine->clock(); }
    RecordingLog& log() { return *log_; }
    engine::MemoryPreferenceStore& prefs() { return *prefs_; }
    // The offline game-services platform, which remembers what the game unlocked and submitted.
    engine::OfflineGameServices& gameServices() {
        return dynamic_cast<engine::OfflineGameServices&>(game_.engine->gameServices());
    }

    ObjectRef named(std::string_view name) const { return game_.engine->world().findByName(name); }
    // The text of the label on the active object of this name, or "" when there is none.
    std::string label(std::string_view name) const {
        ObjectRef object = named(name);
        const TextLabel* text = object ? object->component<TextLabel>() : nullptr;
        return text ? text->text : std::string();
    }

    // A click of the left mouse button at a screen point (pixels, origin bottom-left), which
    // the interface ray-casts: a panel in front takes it.
    void clickAt(Vec2 pixel, float dt = 1.0f / 60) { testing::clickAt(*game_.engine, pixel, dt); }
    // Where an active interface object's middle is on the screen.
    std::optional<Vec2> screenCentre(std::string_view name) {
        return testing::screenCentre(*game_.engine, name);
    }

    // A frame in which the key `code` goes down, and one in which it comes up.
    void press(int code) {
        engine::InputFrame down;
        down.keysPressed = {code};
        game_.engine->runFrame(1.0f / 60, down);
        engine::InputFrame up;
        up.keysReleased = {code};
        game_.engine->runFrame(1.0f / 60, up);
    }

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i)
            game_.engine->runFrame(dt);
    }
    void seconds(double s, float dt = 1.0f / 60) {
        const double end = clock().realTime() + s - 1e-9;
        while (clock().realTime() < end)
            game_.engine->runFrame(dt);
    }

private:
    RecordingLog* log_ = nullptr;
    engine::MemoryPreferenceStore* prefs_ = nullptr;
    app::Game game_;
    std::string error_;
};

}  // namespace orbivore::testing
