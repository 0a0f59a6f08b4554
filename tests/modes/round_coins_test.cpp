// Coins earned by playing: one for every ten points of a round, credited once when the
// eater shows its end-of-round menu or the round is lost, in every mode.

#include <gtest/gtest.h>

#include "battle/battle_eat_4_levels.h"
#include "battle/battleeat.h"
#include "modes/arcade_eat.h"
#include "modes/register_modes.h"
#include "modes/round_coins.h"
#include "modes/timer_eat.h"
#include "platform/schema.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

TEST(RoundCoins, OneCoinForEveryTenWholePoints) {
    const struct {
        int score;
        int coins;
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {123, 12}, {600, 60}, {-40, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundCoins::coinsFor(c.score, 10), c.coins) << c.score;
    EXPECT_EQ(RoundCoins::coinsFor(123, 0), 0) << "a bad rate earns nothing rather than dividing by zero";
}

// A round with the eater of the given mode: its end-of-round menu, its score set by hand.
template <class Eater>
struct Round {
    Round() {
        t.prefs().setInt("money", 3500);
        menu = &t.object("TripleMenu");
        freeze = &t.object("FreezePlayer", "freezeGame");
        SceneObject& orb = t.object("Orb", "player");
        eater = &t.add<Eater>(orb, [&](Eater& e) {
            e.TripleMenu = menu->ref();
            e.FreezePlayer = freeze->ref();
        });
        SceneObject& canvas = t.object("HUD");
        t.add<Canvas>(canvas);
        SceneObject& caption = t.object("CoinsEarned", "Untagged", true, &canvas);
        label = &t.add<TextLabel>(caption);
        coins = &t.add<RoundCoins>(orb, [&](RoundCoins& r) { r.label = caption.componentRef<TextLabel>(); });
        t.frame();  // the eater's start hides the menu
    }
    TestEngine t;
    SceneObject* menu = nullptr;
    SceneObject* freeze = nullptr;
    Eater* eater = nullptr;
    TextLabel* label = nullptr;
    RoundCoins* coins = nullptr;
};

template <class Eater>
class RoundCoinsOfEachMode : public ::testing::Test {};
using Eaters = ::testing::Types<TimerEat, arcadeeat, BattleEat4Levels, battleeat>;
TYPED_TEST_SUITE(RoundCoinsOfEachMode, Eaters);

std::int32_t& scoreOf(TimerEat& eater) {
    return eater.Kelmo;
}
std::int32_t& scoreOf(arcadeeat& eater) {
    return eater.Score;
}
std::int32_t& scoreOf(BattleEat4Levels& eater) {
    return eater.Score;
}
std::int32_t& scoreOf(battleeat& eater) {
    return eater.Score;
}

TYPED_TEST(RoundCoinsOfEachMode, AreAddedToTheBalanceOnceTheEndOfRoundMenuShowsAndOnlyOnce) {
    Round<TypeParam> round;
    scoreOf(*round.eater) = 123;
    round.t.frames(5);
    EXPECT_EQ(round.t.prefs().getInt("money", 0), 3500) << "nothing while the round goes on";
    EXPECT_EQ(round.coins->coinsEarned, -1);

    round.menu->setActive(true);
    round.t.frame();
    EXPECT_EQ(round.t.prefs().getInt("money", 0), 3512);
    EXPECT_EQ(round.label->text, "+12 COINS");

    scoreOf(*round.eater) = 1000;  // the menu hidden and shown again, as the record's reset does
    round.menu->setActive(false);
    round.t.frame();
    round.menu->setActive(true);
    round.t.frames(3);
    EXPECT_EQ(round.t.prefs().getInt("money", 0), 3512);
}

TYPED_TEST(RoundCoinsOfEachMode, AreAddedOnceWhenTheRoundIsLost) {
    Round<TypeParam> round;
    scoreOf(*round.eater) = 95;
    round.freeze->setActive(true);  // as the eater does when the round is lost
    round.t.frames(3);
    round.menu->setActive(true);
    round.t.frames(3);
    EXPECT_EQ(round.t.prefs().getInt("money", 0), 3509);
}

TEST(RoundCoins, WithoutAnEaterBesideItSaysWhereItBelongs) {
    TestEngine t;
    t.add<RoundCoins>(t.object("Orb"));
    t.frame();
    EXPECT_TRUE(t.log().contains("found no eater"));
}

TEST(RoundCoins, ScenesSetTheRateAndTheLabel) {
    ComponentRegistry registry;
    registerModesComponents(registry);
    const ComponentSchema* schema = registry.find("RoundCoins");
    ASSERT_NE(schema, nullptr);
    ASSERT_EQ(schema->fields.size(), 2u);
    EXPECT_EQ(schema->fields[0].name, "pointsPerCoin");
    EXPECT_EQ(schema->fields[1].name, "label");
}

}  // namespace
}  // namespace orbivore
