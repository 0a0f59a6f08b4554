// The skin shop's carousel: its copies on the strip, the current copy and its price, the
// glide and the steps, buying from the store's balance in one batch, choosing, and an
// empty carousel.

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/character_property.h"
#include "frontend/shop_scene.h"

namespace orbivore {
namespace {

using testing::ShopScene;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};

// The copy must be alive and have a RectTransform; neither is checked.
float pivotX(const ObjectRef& copy) {
    return copy->component<RectTransform>()->screenPivot().x;
}

// Steps the carousel to `index` with the axis, one push at a time, and lets it settle.
void stepTo(ShopScene& shop, int index) {
    // A push counts again only after the axis has been at rest, hence the zero after each one. The
    // steps are counted from the current copy: called with 1 while copy 1 is current, it leads to
    // copy 2.
    for (int i = 0; i < index; ++i) {
        shop.axisFrame(1);
        shop.axisFrame(0);
    }
    // Long enough for the strip to come to rest, so the current copy and its labels are settled
    // when it returns.
    shop.t.seconds(2);
}

TEST(CharacterSelector, SpawnsEveryCharacterOntoTheStripOneSpacingApartTheFirstOnTheMarker) {
    ShopScene shop;
    CharacterSelector& selector = shop.build();
    shop.t.frame();

    // Also guards the loop below against passing on an empty list.
    ASSERT_EQ(selector.characters.size(), 4u);
    const float marker = shop.marker->component<RectTransform>()->screenPivot().x;
    for (std::size_t i = 0; i < selector.characters.size(); ++i) {
        const ObjectRef& copy = selector.characters[i];
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->name(), "Skin" + std::to_string(i) + "(Clone)");
        EXPECT_EQ(copy->transform().parent(), &shop.strip->transform());
        // With a spacing of 300 the four copies stand at 0, 300, 600 and 900 from the marker.
        EXPECT_FLOAT_EQ(pivotX(copy), marker + 300.0f * static_cast<float>(i));
    }
    EXPECT_EQ(selector.currentSelectedPly, 0);
    EXPECT_EQ(shop.text(shop.name), "SKIN 0");
    EXPECT_TRUE(shop.free->activeSelf()) << "the first is free";
    EXPECT_FALSE(shop.buy->activeSelf());
}

TEST(CharacterSelector, ShowsTheStoresBalanceWheneverItIsEnabled) {
    ShopScene shop;
    shop.t.prefs().setInt("money", 4200);
    CharacterSelector& selector = shop.build();
    // Checked before any frame has run, so the label is filled on enabling and not by a later
    // step.
    EXPECT_EQ(shop.text(shop.cash), "4200");
    selector.setEnabled(false);
    // Changed while the selector is disabled, so it must read the store again when it is enabled.
    shop.t.prefs().setInt("money", 17);
    selector.setEnabled(true);
    EXPECT_EQ(shop.text(shop.cash), "17");
}

TEST(CharacterSelector, TheCurrentCopyGrowsAndTheOthersShrinkToOne) {
    ShopScene shop;
    CharacterSelector& selector = shop.build();
    shop.t.seconds(0.5);
    EXPECT_EQ(selector.characters[0]->transform().localScale(), Vec3(1.7f));
    EXPECT_EQ(selector.characters[1]->transform().localScale(), Vec3(1));
}

TEST(CharacterSelector, HoldingTheAxisStepsOnceAndItMustRestBeforeTheNextStep) {
    ShopScene shop;
    CharacterSelector& selector = shop.build();
    shop.t.frame();
    // Half a second at 60 frames per second: long enough for further steps if holding the axis
    // repeated them.
    for (int i = 0; i < 30; ++i)
        shop.axisFrame(1);
    for (int i = 0; i < 5; ++i)
        shop.axisFrame(0.4f);  // moved back, but not to rest
    // The value 0.4 neither makes a step of its own nor counts as rest, so the carousel is still
    // at copy 1.
    EXPECT_EQ(selector.currentSelectedPly, 1) << "one step however long the axis is held";
    EXPECT_EQ(shop.text(shop.name), "SKIN 1");

    shop.axisFrame(0);
    shop.axisFrame(1);
    shop.t.seconds(2);
    EXPECT_EQ(selector.currentSelectedPly, 2);
    // Two copies along at 300 each puts the strip at -600.
    EXPECT_NEAR(shop.stripX(), -600, 0.5) << "the strip settles with the current copy on the marker";
}

TEST(CharacterSelector, SteppingLeftFromTheFirstCopyJumpsOneSpacingAndGlidesBack) {
    ShopScene shop;
    CharacterSelector& selector = shop.build();
    shop.t.frame();
    shop.axisFrame(-1);
    // The tolerance is 300 × 7 / 60 = 35, plus a little for rounding. It leaves room for the glide
    // back that the same frame has already begun.
    EXPECT_NEAR(shop.stripX(), 300, 300 * 7.0f / 60 + 0.01f) << "moved at once, then glides back";
    shop.t.seconds(2);
    EXPECT_EQ(selector.currentSelectedPly, 0);
    EXPECT_NEAR(shop.stripX(), 0, 0.5);
}

TEST(CharacterSelector, TheStepButtonsMoveLikeTheAxis) {
    ShopScene shop;
    CharacterSelector& selector = shop.build();
    shop.t.frame();
    // Two calls with no frame between them must both count, although the strip has had no time to
    // glide.
    selector.nextCharacter();
    selector.nextCharacter();
    shop.t.seconds(2);
    EXPECT_EQ(selector.currentSelectedPly, 2);
    selector.previousCharacter();
    shop.t.seconds(2);
    EXPECT_EQ(selector.currentSelectedPly, 1);
}

TEST(CharacterSelector, OfTwoCopiesEquallyNearTheMarkerTheLaterOneIsCurrent) {
    ShopScene shop;
    CharacterSelector& selector = shop.build();
    shop.t.frame();
    selector.StartDrag();
    // At -150 the first copy is 150 to the left of the marker and the second 150 to the right, an
    // exact tie. The drag has to be started first, or the strip would be pulled away from this
    // position.
    shop.strip->component<RectTransform>()->anchoredPosition.x = -150;
    shop.t.frames(3);
    EXPECT_EQ(selector.currentSelectedPly, 1);
    EXPECT_EQ(selector.minButtonNum, 1);
    EXPECT_FLOAT_EQ(shop.stripX(), -150) << "not pulled while dragging";

    // Now copy 2 is 20 from the marker, while copies 1 and 3 are 320 and 280 away.
    shop.strip->component<RectTransform>()->anchoredPosition.x = -620;
    shop.t.frame();
    EXPECT_EQ(selector.currentSelectedPly, 2) << "the current copy follows the nearest while dragging";
    selector.EndDrag();
    shop.t.seconds(2);
    // Letting go brings back the pull, which takes the strip the last 20 units to copy 2.
    EXPECT_NEAR(shop.stripX(), -600, 0.5);
}

TEST(CharacterSelector, AtTimeScaleZeroTheStripStandsButAxisStepsStillMoveIt) {
    ShopScene shop;
    CharacterSelector& selector = shop.build();
    shop.t.frame();
    shop.t.clock().setTimeScale(0);
    shop.axisFrame(1);
    shop.axisFrame(0);
    shop.t.seconds(1);
    // A step moves the strip by one whole spacing without using the time, while the glide depends
    // on scaled time and so does nothing here.
    EXPECT_FLOAT_EQ(shop.stripX(), -300) << "moved at once, then no glide";
    EXPECT_EQ(selector.currentSelectedPly, 1);
    const Vec3 scale = selector.characters[1]->transform().localScale();
    shop.t.seconds(1);
    EXPECT_EQ(selector.characters[1]->transform().localScale(), scale) << "the animation stands still";
    // The copy is still short of its full size, which shows that the equality above is a halted
    // growth and not a finished one.
    EXPECT_NE(scale, Vec3(selector.objectScale));
}

// Base price, the price shown and the coins it costs (price × 500, truncated).
struct Price {
    const char* name;
    // The price before conversion; 2.5 is shown as "1250" at the rate of 500.
    double base;
    const char* shown;
    int cost;
};

class Prices : public ::testing::TestWithParam<Price> {};

TEST_P(Prices, ShowTheBasePriceTimesTheConversionRateAndCostItTruncated) {
    // The first copy is free and the second has the price under test, so one step leads to it.
    ShopScene shop({0, GetParam().base});
    shop.t.prefs().setInt("money", 10000);
    CharacterSelector& selector = shop.build();
    stepTo(shop, 1);
    EXPECT_FALSE(shop.free->activeSelf());
    EXPECT_TRUE(shop.buy->activeSelf());
    EXPECT_EQ(shop.text(shop.price), GetParam().shown);
    EXPECT_EQ(selector.costOf(*selector.characters[1]->component<CharacterProperty>()), GetParam().cost);
    selector.buyCharacterWithCash();
    // The shown price can have a fraction but coins cannot: 1.001 × 500 is shown as "500.5" and
    // costs 500, leaving 9500.
    EXPECT_EQ(shop.t.prefs().getInt("money", 0), 10000 - GetParam().cost);
}

INSTANTIATE_TEST_SUITE_P(CharacterSelector, Prices,
                         ::testing::Values(Price{"Whole", 3, "1500", 1500}, Price{"Half", 2.5, "1250", 1250},
                                           Price{"AFraction", 1.001, "500.5", 500}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(CharacterSelector, BuyingSpendsTheStoredBalanceAndOwnsTheCopyInOneBatch) {
    ShopScene shop;
    shop.t.prefs().setInt("money", 5000);
    CharacterSelector& selector = shop.build();
    stepTo(shop, 1);
    // Counted after the steps, so that nothing but the purchase can add to it.
    const int batches = shop.t.prefs().commits;
    selector.buyCharacterWithCash();
    EXPECT_EQ(shop.t.prefs().commits, batches + 1) << "the balance and the ownership land together";
    // The second copy of the default shop costs 1500, so 5000 becomes 3500.
    EXPECT_EQ(shop.t.prefs().getInt("money", 0), 3500);
    // The value 7 marks a copy as owned. The key carries the "(Clone)" suffix, unlike the name
    // that is stored for a choice.
    EXPECT_EQ(shop.t.prefs().getInt("Skin1(Clone)", -1), 7) << "keyed by the copy's full name";
    EXPECT_EQ(shop.text(shop.cash), "3500");
    EXPECT_TRUE(shop.free->activeSelf());
    EXPECT_FALSE(shop.buy->activeSelf());
    EXPECT_FALSE(shop.t.prefs().hasKey("SelectedPlayer")) << "buying does not choose";

    // Owned: coming back to it offers the choice, not the price.
    stepTo(shop, 1);
    // The step above started from copy 1 and led to copy 2, so two steps back reach the first copy
    // and the step after them returns to the one just bought.
    selector.previousCharacter();
    selector.previousCharacter();
    shop.t.seconds(2);
    EXPECT_EQ(selector.currentSelectedPly, 0);
    selector.nextCharacter();
    shop.t.seconds(2);
    EXPECT_TRUE(shop.free->activeSelf());
}

// The balance label only shows the balance: whatever it reads, the store's "money" pays.
struct LabelReading {
    const char* name;
    const char* label;
    // The balance in the store, which alone decides the purchase; the second copy costs 1500.
    int money;
    bool bought;
};

class BalanceLabels : public ::testing::TestWithParam<LabelReading> {};

TEST_P(BalanceLabels, NeverDecideAPurchase) {
    ShopScene shop;
    shop.t.prefs().setInt("money", GetParam().money);
    CharacterSelector& selector = shop.build();
    stepTo(shop, 1);
    // Overwritten after the carousel has settled, so the label holds this text at the moment of
    // buying.
    shop.cash->component<TextLabel>()->text = GetParam().label;
    selector.buyCharacterWithCash();
    EXPECT_EQ(shop.t.prefs().hasKey("Skin1(Clone)"), GetParam().bought);
    EXPECT_EQ(shop.t.prefs().getInt("money", 0),
              GetParam().bought ? GetParam().money - 1500 : GetParam().money);
}

// The first three labels are no plain number, yet the store's 5000 pays. The last two are refused
// however much the label promises: 1000 is too little, and 1499 is a single coin short.
INSTANTIATE_TEST_SUITE_P(CharacterSelector, BalanceLabels,
                         ::testing::Values(LabelReading{"ThousandsSeparator", "5,000", 5000, true},
                                           LabelReading{"CoinsSuffix", "5000 coins", 5000, true},
                                           LabelReading{"LocalisedDigits", "\xd9\xa5\xd9\xa0\xd9\xa0\xd9\xa0",
                                                        5000, true},
                                           LabelReading{"MoreThanTheStoreHolds", "99999", 1000, false},
                                           LabelReading{"Empty", "", 1499, false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(CharacterSelector, TooFewCoinsChangeNothingAndSaySoUntilTheCurrentCopyChanges) {
    ShopScene shop;
    shop.t.prefs().setInt("money", 1000);
    CharacterSelector& selector = shop.build();
    stepTo(shop, 1);
    // A copy of the whole store, so a refused purchase that wrote any key at all would be noticed.
    const auto before = shop.t.prefs().entries();
    selector.buyCharacterWithCash();
    EXPECT_EQ(shop.t.prefs().entries(), before);
    EXPECT_EQ(shop.cash->component<TextLabel>()->color, kRed);
    EXPECT_EQ(shop.text(shop.cash), "1000");
    EXPECT_TRUE(shop.refused->activeSelf()) << "the refusal shows on screen";
    EXPECT_TRUE(shop.buy->activeSelf());
    EXPECT_FALSE(shop.free->activeSelf());

    // Another copy becoming current is what takes back both signs of the refusal, the message and
    // the red balance.
    selector.nextCharacter();
    shop.t.seconds(1);
    EXPECT_FALSE(shop.refused->activeSelf());
    EXPECT_EQ(shop.cash->component<TextLabel>()->color, kWhite);
}

TEST(CharacterSelector, ABalanceEqualToTheCostBuysAndLeavesZero) {
    ShopScene shop;
    shop.t.prefs().setInt("money", 1500);
    CharacterSelector& selector = shop.build();
    stepTo(shop, 1);
    selector.buyCharacterWithCash();
    // The fallback of -1 tells a stored 0 from a missing key. A balance equal to the cost must be
    // enough, so the comparison may not be a strict one.
    EXPECT_EQ(shop.t.prefs().getInt("money", -1), 0);
    EXPECT_EQ(shop.t.prefs().getInt("Skin1(Clone)", -1), 7);
}

TEST(CharacterSelector, ChoosingStoresTheTemplatesNameAndTheClientsShowIt) {
    ShopScene shop;
    CharacterSelector& selector = shop.build();
    shop.client();
    stepTo(shop, 2);
    selector.CharacterSelected();
    // The name is stored without "(Clone)", because the clients compare it in full with the names
    // of their children, which are named like the templates.
    EXPECT_EQ(shop.t.prefs().getString("SelectedPlayer", "none"), "Skin2");
    for (const char* look : {"Skin0", "Skin1", "Skin3"})
        EXPECT_FALSE(shop.t.world().findByName(look)) << look;
    EXPECT_TRUE(shop.t.world().findByName("Skin2"));
}

// A stored choice is announced at the start step, to the clients of the same scene.
TEST(CharacterSelector, AnnouncesAStoredChoiceAtItsStartAndNoneIsNotAnnounced) {
    for (const char* stored : {"Skin1", "none"}) {
        SCOPED_TRACE(stored);
        ShopScene shop;
        shop.t.prefs().setString("SelectedPlayer", stored);
        // The selector is built before the client, so an announcement made while building would be
        // missed; it has to wait for the start step, which runs in the frame below.
        shop.build();
        shop.client();
        shop.t.frame();
        const bool announced = std::string(stored) != "none";
        // Visible in both cases: either it is the chosen look, or nothing was announced and no
        // look was hidden. Skin0 is what tells the two apart.
        EXPECT_TRUE(shop.t.world().findByName("Skin1"));
        EXPECT_EQ(static_cast<bool>(shop.t.world().findByName("Skin0")), !announced);
    }
}

TEST(CharacterSelector, AnEmptyCarouselShowsNothingWarnsOnceAndStaysUsable) {
    // No prices means no templates, so there is no current copy for any of the calls below to work
    // on.
    ShopScene shop(std::vector<double>{});
    shop.t.prefs().setInt("money", 5000);
    CharacterSelector& selector = shop.build();
    shop.t.frames(3);
    selector.buyCharacterWithCash();
    selector.CharacterSelected();
    selector.nextCharacter();
    shop.axisFrame(1);
    shop.t.frames(3);
    // One warning in all, however many frames and calls follow; the purchase, the choice and the
    // steps pass without adding another.
    EXPECT_EQ(shop.t.log().count(LogLevel::Warning), 1);
    EXPECT_TRUE(shop.t.log().contains("characterTemplates is empty"));
    EXPECT_FALSE(shop.free->activeSelf());
    EXPECT_FALSE(shop.buy->activeSelf());
    EXPECT_EQ(shop.text(shop.cash), "5000");
    // There would be coins enough to buy, so the unchanged balance comes from having no copy and
    // not from a refusal for lack of money.
    EXPECT_EQ(shop.t.prefs().getInt("money", 0), 5000);
    EXPECT_FALSE(shop.t.prefs().hasKey("SelectedPlayer"));
}

TEST(CharacterSelector, ACopyDestroyedInPlayIsPassedOver) {
    ShopScene shop;
    CharacterSelector& selector = shop.build();
    stepTo(shop, 1);
    // Destroys the current copy itself. Its handle then reads as none, and the selector must leave
    // it out when it looks for the copy nearest to the marker.
    shop.t.world().destroy(selector.characters[1]);
    shop.t.seconds(2);
    EXPECT_NE(selector.currentSelectedPly, 1);
    // Buying and choosing must now act on a living neighbour without an error; which neighbour
    // that is, the test leaves open.
    selector.buyCharacterWithCash();
    selector.CharacterSelected();
    EXPECT_EQ(shop.t.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace orbivore
