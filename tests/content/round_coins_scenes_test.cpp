// Coins from playing, in the real scenes of every mode: a lost round pays one coin for every
// ten points of its score and its game-over display says how many; a cleared Battle level
// and the won battle pay too.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "arena/catalogue.h"
#include "modes/round_coins.h"
#include "support/content_engine.h"

namespace orbivore {
namespace {

using testing::ContentEngine;

constexpr std::int32_t kBalance = 100;

class CoinsInTheScenes : public ::testing::Test {
protected:
    void start(const char* scene) {
        ASSERT_EQ(game.error(), "");
        game.prefs().setInt(std::string(prefkeys::Money), kBalance);
        ASSERT_TRUE(game.engine().start(scene));
    }
    void touch(std::string_view tag) {
        ObjectRef other = game.world().createObject("pickup", std::string(tag)).ref();
        game.world().deliverContacts2D({{game.world().find(tags::Player), other}});
    }
    // The score the round ended with, from its score label ("SCORE: 50").
    int score() const { return std::stoi(game.label("Letters").substr(std::string_view("SCORE: ").size())); }
    int balance() { return game.prefs().getInt(prefkeys::Money, 0); }

    ContentEngine game;
};

TEST_F(CoinsInTheScenes, ALostRoundPaysForItsScoreAndItsGameOverDisplayShowsTheCoins) {
    struct Case {
        const char* scene;
        double settle;  // seconds before play runs: the Timer round's countdown
    };
    for (const Case& c : {Case{"timer2", 3.1}, Case{"relax", 0.5}, Case{"Level1", 0.5}, Case{"level3", 0.5},
                          Case{"level5", 0.5}}) {
        SCOPED_TRACE(c.scene);
        start(c.scene);
        game.seconds(c.settle);
        EXPECT_EQ(game.label("CoinsEarned"), "") << "nothing shows while the round goes on";
        for (int i = 0; i < 5; ++i)
            touch(tags::Food2);
        game.frames(1);
        touch(tags::Debris);
        game.frames(1);
        touch(tags::Debris);  // the second unshielded hit loses the round
        game.seconds(0.5);
        ASSERT_TRUE(game.world().exists(tags::FreezeGame));
        const int coins = score() / 10;
        EXPECT_GE(coins, 5);
        EXPECT_EQ(balance(), kBalance + coins);
        EXPECT_EQ(game.label("CoinsEarned"), "+" + std::to_string(coins) + " COINS");
        game.seconds(1);
        EXPECT_EQ(balance(), kBalance + coins) << "once a round";
    }
}

TEST_F(CoinsInTheScenes, AClearedBattleLevelAndTheWonBattlePayForTheirScores) {
    start("Level1");
    game.frames(2);
    for (int i = 0; i < 16; ++i)
        touch(tags::Food2);
    game.frames(2);
    ASSERT_EQ(game.world().name(), "level2");
    EXPECT_EQ(balance(), kBalance + 16) << "160 points cleared the first level";

    ASSERT_TRUE(game.engine().start("level5"));
    game.frames(2);
    for (const ObjectRef& rock : game.world().findAll(tags::Debris))
        game.world().destroy(rock);
    for (int i = 0; i < 20; ++i)
        touch(tags::Food2);
    game.frames(1);
    const ObjectRef mothership = game.world().find(tags::Mothership);
    ASSERT_TRUE(mothership);
    game.world().deliverContacts2D({{game.world().find(tags::Player), mothership}});
    game.frames(1);
    EXPECT_EQ(balance(), kBalance + 16 + 20) << "the 200 points of the won battle";
    game.seconds(4.1);
    EXPECT_EQ(game.world().name(), "finalscene");
    EXPECT_EQ(balance(), kBalance + 16 + 20);
}

}  // namespace
}  // namespace orbivore
