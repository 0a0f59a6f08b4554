// The advertising and game-services platforms components reach: the offline ones with the
// content's identifiers, or whichever a front end or a test plugs in.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/online/house_ads.h"
#include "engine/online/offline_game_services.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::RecordingLog;
using testing::TestEngine;

// Asks for a unit identifier and unlocks an achievement in its start step, as the game's
// components do.
class AsksTheOnlinePlatforms final : public Component {
public:
    std::string bannerUnit;
    Advertising* seenAds = nullptr;
    GameServices* seenGameServices = nullptr;

protected:
    // Runs inside the first frame. The addresses are kept beside the answers, so a test can check
    // that a component reaches the very object it plugged in and not merely one that answers
    // alike.
    void onStart() override {
        bannerUnit = ads().identifier("bannerUnitId");
        seenAds = &ads();
        seenGameServices = &gameServices();
        gameServices().unlockAchievement("First");
    }
};

TEST(OnlinePlatforms, TheOfflineOnesAnswerWithTheContentsIdentifiers) {
    engine::ContentConfiguration content;
    content.online.advertising["bannerUnitId"] = "top-banner";
    content.online.achievements["First"] = "badge-1";
    TestEngine t(1, content);
    auto& asker = t.add<AsksTheOnlinePlatforms>(t.object("Menu"));
    t.frame();
    EXPECT_EQ(asker.bannerUnit, "top-banner");
    EXPECT_TRUE(t.log().contains("Achievement First (badge-1) unlocked"));
    // The set holds the name the game uses, "First"; the content's identifier "badge-1" shows up
    // in the log line only.
    EXPECT_EQ(t.gameServices().achievements(), std::set<std::string>{"First"});
}

TEST(OnlinePlatforms, PluggedInOnesAreTheOnesComponentsReach) {
    // Declared before the platforms and the engine that are handed it, so it is destroyed after
    // them.
    RecordingLog theirLog;
    // The post function runs its work at once on the calling thread, because the engine whose
    // queue would normally take it does not exist yet.
    auto ads = std::make_unique<engine::HouseAds>(
        engine::HouseAdsSettings{}, std::map<std::string, std::string>{{"bannerUnitId", "their-banner"}},
        theirLog, [](std::function<void()> work) { work(); }, 1);
    auto gameServices = std::make_unique<engine::OfflineGameServices>(
        theirLog, [](std::function<void()> work) { work(); }, std::map<std::string, std::string>{});
    // Taken before the owners are moved into the backends. From then on the engine owns both
    // platforms, so these pointers hold only as long as it lives.
    const Advertising* pluggedAds = ads.get();
    const engine::OfflineGameServices* pluggedGameServices = gameServices.get();

    RecordingLog* log = nullptr;
    engine::MemoryPreferenceStore* prefs = nullptr;
    testing::TestSetup setup = testing::testSetup(1, log, prefs);
    // A different value under the same key: had the engine built its offline platform or passed it
    // the content's identifiers, the component would read "offline-banner" below.
    setup.config.content.online.advertising["bannerUnitId"] = "offline-banner";
    setup.backends.ads = std::move(ads);
    setup.backends.gameServices = std::move(gameServices);
    engine::Engine engine(setup.config, std::move(setup.backends));
    engine.setLibrary(std::make_unique<engine::CodeSceneLibrary>());

    SceneObject& menu = engine.world().createObject("Menu");
    auto& asker = engine.world().addComponent<AsksTheOnlinePlatforms>(menu);
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(&engine.ads(), pluggedAds);
    EXPECT_EQ(asker.seenAds, pluggedAds);
    EXPECT_EQ(asker.seenGameServices, pluggedGameServices);
    EXPECT_EQ(asker.bannerUnit, "their-banner") << "a plugged platform brings its own identifiers";
    EXPECT_EQ(pluggedGameServices->achievements(), std::set<std::string>{"First"});
}

}  // namespace
}  // namespace orbivore
