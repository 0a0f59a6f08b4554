// The game's configuration and clip catalogue, and what the opened game makes of them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/content/clip_catalogue.h"
#include "engine/content/content_configuration.h"
#include "platform/input.h"
#include "presentation/orb_shader_contract.h"
#include "support/content_engine.h"

namespace orbivore {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

const std::filesystem::path kContent = ORBIVORE_CONTENT_DIR;

TEST(GameConfiguration, HoldsTheAdUnitsTheGameServicesNamesAndTheKeys) {
    auto read = engine::readContentConfiguration(kContent / "config.json");
    ASSERT_TRUE(read.ok()) << read.error();
    const engine::ContentConfiguration& configuration = read.value();
    // ElementsAre compares count and order as well as content, so an entry added to the
    // configuration fails here until it is listed.
    EXPECT_THAT(configuration.online.advertising,
                ElementsAre(Pair("applicationId", "orbivore-app"), Pair("bannerUnitId", "orbivore-banner"),
                            Pair("interstitialUnitId", "orbivore-interstitial"),
                            Pair("rewardedVideoUnitId", "orbivore-rewarded")));
    // Only the names are gathered; the identifiers they map to may change without touching this
    // test.
    std::vector<std::string> leaderboards, achievements;
    for (const auto& [name, identifier] : configuration.online.leaderboards)
        leaderboards.push_back(name);
    for (const auto& [name, identifier] : configuration.online.achievements)
        achievements.push_back(name);
    EXPECT_THAT(leaderboards, ElementsAre("RelaxHighScore", "TimerHighScore"));
    EXPECT_THAT(achievements,
                ElementsAre("BattleSuperPilot", "RelaxBestPilotoftheUniverse", "RelaxVERYGOODPilot",
                            "TimerAMAZINGPilot", "TimerGoodPilot", "TimerGreatPilot"));
    EXPECT_THAT(configuration.input.buttons,
                ElementsAre(Pair("Fire", ElementsAre(keys::Mouse0, keys::LeftControl)),
                            Pair("Jump", ElementsAre(keys::Space, keys::GamepadA))));
    // at() throws when the axis is absent, which ends the test as a failure instead of adding an
    // empty binding.
    const engine::AxisBinding& horizontal = configuration.input.axes.at("Horizontal");
    EXPECT_THAT(horizontal.negative, ElementsAre(keys::LeftArrow, keys::A, keys::GamepadLeft));
    EXPECT_THAT(horizontal.positive, ElementsAre(keys::RightArrow, keys::D, keys::GamepadRight));
}

TEST(GameClips, EveryClipKeepsItsLengthAndATuneLastsItsBarsAtItsTempo) {
    auto read = engine::readClipCatalogue(kContent / "clips.json");
    ASSERT_TRUE(read.ok()) << read.error();
    std::map<std::string, float> lengths;
    for (const AudioClip& clip : read.value()) {
        lengths[clip.name] = clip.length;
        // A clip needs at least one layer or one voice; only a recipe with neither fails.
        EXPECT_FALSE(clip.recipe.layers.empty() && clip.recipe.voices.empty()) << clip.name;
    }
    // Bars of four beats: bars x 4 x 60 / beats a minute.
    const auto tune = [](int bars, double tempo) { return static_cast<float>(bars * 4 * 60 / tempo); };
    // Worked lengths: 16 bars at 140 are 3840 / 140, about 27.43 seconds; 12 bars at 104 about
    // 27.69; 12 at 96 exactly 30; 16 at 120 exactly 32.
    const std::map<std::string, float> expected{{"BattleMusic", tune(16, 140)},
                                                {"BonusTime", 0.6f},
                                                {"Boost", 0.7f},
                                                {"Click", 0.07f},
                                                {"Countdown", 3.5f},
                                                {"DebrisHit", 0.7f},
                                                {"EndingMusic", tune(12, 104)},
                                                {"Hover", 0.06f},
                                                {"MenuMusic", tune(12, 96)},
                                                {"PlayMusic", tune(16, 120)},
                                                {"TimeUp", 1.3f},
                                                {"beep", 0.2f},
                                                {"beepHigh", 0.35f},
                                                {"clockTick", 2.0f},
                                                {"explosion", 0.9f},
                                                {"gameOver", 1.6f},
                                                {"pickup", 0.25f},
                                                {"teleport", 0.5f},
                                                {"tick", 0.12f}};
    // Map equality compares the floats exactly and also catches a missing or extra clip. That is
    // why tune divides in double and narrows to float once, at the end.
    EXPECT_EQ(lengths, expected);
}

TEST(OpenedGame, AnswersWithTheConfiguredIdentifiersKeysClipsAndShaders) {
    testing::ContentEngine game;
    ASSERT_EQ(game.error(), "");
    engine::Engine& engine = game.engine();
    EXPECT_EQ(engine.ads().identifier("rewardedVideoUnitId"), "orbivore-rewarded");
    ASSERT_TRUE(engine.audio().findClip("PlayMusic"));
    // PlayMusic again: 16 bars of four beats at 120 beats a minute are 32 seconds.
    EXPECT_FLOAT_EQ(engine.audio().findClip("PlayMusic")->length, 32);
    const ShaderRef orb = engine.rendering().findShader(orb_shader::kShaderName);
    ASSERT_TRUE(orb);
    // Only the number of properties is compared with the contract, not their names.
    EXPECT_EQ(orb->properties.size(), orb_shader::kProperties.size());

    engine::InputFrame frame;
    // Left Control is the second key bound to Fire and the left arrow the first negative key of
    // Horizontal, so one frame covers an alternative key and the sign of an axis.
    frame.keysPressed = {keys::LeftControl, keys::LeftArrow};
    engine.runFrame(1.0f / 60, frame);
    EXPECT_TRUE(engine.input().buttonDown("Fire"));
    EXPECT_FLOAT_EQ(engine.input().axis("Horizontal"), -1);
}

// The game's scene files are read on several threads, each making an idle instance of the
// components whose type a field asks for; the thread sanitizer runs this one.
TEST(GameSceneFilesOnThreads, OpenWithEverySceneSound) {
    testing::ContentEngine game;
    ASSERT_EQ(game.error(), "");
    EXPECT_TRUE(game.engine().start("timer2"));
}

}  // namespace
}  // namespace orbivore
