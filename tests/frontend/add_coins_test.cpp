// The starting balance and the carousel copies that start unseen.

#include <gtest/gtest.h>

#include <optional>

#include "frontend/add_coins.h"
#include "frontend/character_property.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

TEST(AddCoins, GivesFiveThousandCoinsOnlyToAnEmptyBalance) {
    const struct {
        // Holds nothing when the key is to be missing altogether, which must act like a stored 0.
        // The negative balance shows that the test is for exactly zero, not for "no more than
        // zero".
        std::optional<int> stored;
        int after;
    } cases[] = {{std::nullopt, 5000}, {0, 5000}, {1, 1}, {-5, -5}, {3500, 3500}};
    for (const auto& c : cases) {
        // A new engine for each case, so no balance carries over from the one before.
        TestEngine t;
        if (c.stored) t.prefs().setInt("money", *c.stored);
        t.add<AddCoins>(t.object("Coins"));
        // -999 stands for the missing key in a failure message.
        EXPECT_EQ(t.prefs().getInt("money", 0), c.after) << (c.stored ? *c.stored : -999);
    }
}

TEST(CharacterProperty, ACopyStartsAtScaleZeroAndTheRateIsClassWide) {
    TestEngine t;
    SceneObject& copy = t.object("Ember(Clone)");
    copy.transform().setLocalScale({2, 2, 2});
    t.add<CharacterProperty>(copy);
    // The scale of 2 set beforehand shows that the component itself sets it to 0.
    EXPECT_EQ(copy.transform().localScale(), Vec3(0));
    EXPECT_EQ(t.engine().classWide().get<CharacterProperty::ClassWide>().CONVERSION_RATE, 500);
}

}  // namespace
}  // namespace orbivore
