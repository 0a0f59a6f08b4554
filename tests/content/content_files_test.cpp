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
    EXPECT_THAT(configuration.online.advertising,
                ElementsAre(Pair("applicationId", "orbivore-app"), Pair("bannerUnitId", "orbivore-banner"),
                            Pair("interstitialUnitId", "orbivore-interstitial"),
                            Pair("rewardedVideoUnitId", "orbivore-rewarded")));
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
                            Pair("Jump", ElementsAre(keys::Space))));
    const engine::AxisBinding& horizontal = configuration.input.axes.at("Horizontal");
    EXPECT_THAT(horizontal.negative, ElementsAre(keys::LeftArrow, keys::A));
    EXPECT_THAT(horizontal.positive, ElementsAre(keys::RightArrow, keys::D));
}

TEST(GameClips, EveryClipKeepsItsLength) {
    auto read = engine::readClipCatalogue(kContent / "clips.json");
    ASSERT_TRUE(read.ok()) << read.error();
    std::map<std::string, float> lengths;
    for (const AudioClip& clip : read.value()) {
        lengths[clip.name] = clip.length;
        EXPECT_FALSE(clip.recipe.layers.empty()) << clip.name;
    }
    const std::map<std::string, float> expected{{"beep", 0.2f},      {"beepHigh", 0.35f}, {"click", 0.06f},
                                                {"clockTick", 1.0f}, {"explosion", 0.9f}, {"gameOver", 1.2f},
                                                {"hover", 0.05f},    {"music", 16.0f},    {"pickup", 0.25f},
                                                {"PlayMusic", 8.0f}, {"teleport", 0.5f},  {"tick", 0.08f}};
    EXPECT_EQ(lengths, expected);
}

TEST(OpenedGame, AnswersWithTheConfiguredIdentifiersKeysClipsAndShaders) {
    testing::ContentEngine game;
    ASSERT_EQ(game.error(), "");
    engine::Engine& engine = game.engine();
    EXPECT_EQ(engine.ads().identifier("rewardedVideoUnitId"), "orbivore-rewarded");
    ASSERT_TRUE(engine.audio().findClip("music"));
    EXPECT_FLOAT_EQ(engine.audio().findClip("music")->length, 16);
    const ShaderRef orb = engine.rendering().findShader(orb_shader::kShaderName);
    ASSERT_TRUE(orb);
    EXPECT_EQ(orb->properties.size(), orb_shader::kProperties.size());

    engine::InputFrame frame;
    frame.keysPressed = {keys::LeftControl, keys::LeftArrow};
    engine.runFrame(1.0f / 60, frame);
    EXPECT_TRUE(engine.input().buttonDown("Fire"));
    EXPECT_FLOAT_EQ(engine.input().axis("Horizontal"), -1);
}

}  // namespace
}  // namespace orbivore
