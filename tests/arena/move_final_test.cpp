// `moveFinal`: the mothership contact, frozen enemies and plain food.

#include <gtest/gtest.h>

#include "mover_scene.h"

namespace orbivore {
namespace {

using testing::MoverScene;

// Drives moveFinal through contacts and reads back its speed, the orb's scale and what is still
// shown. Each test builds a MoverScene, runs the start steps with begin(), and only then delivers
// a contact with touch(). The mothership cases pair an optional signal object with the speed
// expected one physics step after the contact.
struct MothershipCase {
    const char* signal;  // nullptr: no holding signal
    float speedAfterStep;
};

class MoveFinalMothership : public ::testing::TestWithParam<MothershipCase> {};

TEST_P(MoveFinalMothership, SlowsToOnePointTwoOnlyWhileBlueOrOrange2Holds) {
    MoverScene<moveFinal> s;
    SceneObject& mothership = s.t.object("Mothership", std::string(tags::Mothership));
    s.begin();
    // Added after the start steps, so the signal has to be noticed during play.
    if (GetParam().signal) s.t.object("Signal", GetParam().signal);
    s.touch(mothership);
    // The contact alone sets 1.2, whatever the signal; the step that follows either keeps it or
    // returns to 8.
    EXPECT_EQ(s.mover->speed, 1.2f);
    s.physicsSteps(1);
    EXPECT_EQ(s.mover->speed, GetParam().speedAfterStep);
}

INSTANTIATE_TEST_SUITE_P(Signals, MoveFinalMothership,
                         ::testing::Values(MothershipCase{nullptr, 8}, MothershipCase{"BLUE", 1.2f},
                                           MothershipCase{"orange2", 1.2f}));

TEST(MoveFinal, WithEnemiesFrozenABoostPickupIsOnlyHidden) {
    // A non-zero Decrease makes a wrongly applied boost visible: the scale would no longer be 1.
    MoverScene<moveFinal> s([](moveFinal& m) { m.Decrease = -0.2f; });
    SceneObject& pickup = s.t.object("Pickup", std::string(tags::Food3));
    s.t.object("Freeze", std::string(tags::EnemiesFrozen));
    s.begin();
    s.touch(pickup);
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_EQ(s.mover->speed, 8);
    EXPECT_FALSE(s.mover->boosting);
    EXPECT_FALSE(s.boostVisual.activeSelf());
    EXPECT_EQ(s.orb.transform().localScale(), Vec3(1));
}

TEST(MoveFinal, ABoostPickupShrinksTheOrbByANegativeDecrease) {
    // The value is added to the scale: 1 + (-0.25) = 0.75, exact in binary, so equality can be
    // tested.
    MoverScene<moveFinal> s([](moveFinal& m) { m.Decrease = -0.25f; });
    SceneObject& pickup = s.t.object("Pickup", std::string(tags::Food3));
    s.begin();
    s.touch(pickup);
    EXPECT_EQ(s.orb.transform().localScale(), Vec3(0.75f));
}

TEST(MoveFinal, PlainFoodIsHiddenAndGrowsTheOrbOnlyWithoutBlue) {
    MoverScene<moveFinal> s([](moveFinal& m) { m.Increase = 0.5f; });
    SceneObject& food = s.t.object("Food", std::string(tags::Food));
    s.begin();
    s.touch(food);
    EXPECT_FALSE(food.activeSelf());
    EXPECT_EQ(s.orb.transform().localScale(), Vec3(1.5f));

    // Showing the "BLUE" visual by hand gives the signal without starting a boost. The food was
    // hidden by the first touch and is shown again; the second touch hides it but leaves the scale
    // at 1.5 instead of 2.
    s.boostVisual.setActive(true);
    food.setActive(true);
    s.touch(food);
    EXPECT_FALSE(food.activeSelf());
    EXPECT_EQ(s.orb.transform().localScale(), Vec3(1.5f));
}

}  // namespace
}  // namespace orbivore
