// `Move`: teleports and the freeze that hides the boost visuals.

#include <gtest/gtest.h>

#include "mover_scene.h"

namespace orbivore {
namespace {

using testing::FieldPlacement;
using testing::MoverScene;

// Checks Move's teleport and its reaction to a freeze. The fixture's play field spans 30 to 70 on
// both axes and the orb starts outside it at depth 2, so a landing changes all three coordinates.
// Contacts go in through touch(), and physics steps then run down the teleport boost.
class MoveTeleport : public ::testing::Test {
protected:
    // The references are set here because teleportVisual is created after the scene, too late for
    // the scene's configure callback; they must be in place before begin() runs the start steps.
    void SetUp() override {
        s.mover->player = s.orb.ref();
        s.mover->teleport = teleportVisual.ref();
        s.begin();
    }
    MoverScene<Move> s{{}, FieldPlacement{{50, 50}, {40, 40}}, {0, 0, 2}};
    SceneObject& teleportVisual = s.t.object("TeleportVisual");
    SceneObject& pickup = s.t.object("Teleporter", std::string(tags::Teleport));
};

TEST_F(MoveTeleport, LandsInsideThePlayFieldAtZeroWithTheTeleportBoost) {
    // Shown beforehand so that the last check proves the teleport hides it.
    s.boostVisual.setActive(true);
    for (int i = 0; i < 50; ++i) {
        // Each touch hides the pickup, so it is shown again for the next random landing.
        pickup.setActive(true);
        s.touch(pickup);
        const Vec3 p = s.position();
        EXPECT_GE(p.x, 30);
        EXPECT_LE(p.x, 70);
        EXPECT_GE(p.y, 30);
        EXPECT_LE(p.y, 70);
        EXPECT_EQ(p.z, 0);
    }
    EXPECT_EQ(s.mover->speed, 18);
    EXPECT_TRUE(s.mover->boosting2);
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_TRUE(teleportVisual.activeSelf());
    EXPECT_FALSE(s.boostVisual.activeSelf());
}

TEST_F(MoveTeleport, WithoutBoostTheTeleportSpeedLastsOneStepAndItsVisualPointSevenSeconds) {
    // Landings have x of at least 30, so this target is over 500 units away and no step is cut
    // short by arriving.
    s.pointAt({-500, 0});
    s.touch(pickup);
    const Vec3 landed = s.position();
    // The step moves at 18 and ends with the speed back at 8, so the first distance is 0.28125 and
    // the second 0.125.
    s.physicsSteps(1);
    EXPECT_NEAR(distance(s.position(), landed), 18.0f / 64, 1e-5f);
    EXPECT_EQ(s.mover->speed, 8);
    const Vec3 afterFirst = s.position();
    s.physicsSteps(1);
    EXPECT_NEAR(distance(s.position(), afterFirst), 8.0f / 64, 1e-5f);

    s.physicsSteps(42);  // 44/64 s accumulated: short of 0.7
    EXPECT_TRUE(s.mover->boosting2);
    EXPECT_TRUE(teleportVisual.activeSelf());
    // The 45th step brings the sum to 45/64 = 0.703, past 0.7.
    s.physicsSteps(1);
    EXPECT_FALSE(s.mover->boosting2);
    EXPECT_EQ(s.mover->boostTimer2, 0);
    EXPECT_FALSE(teleportVisual.activeSelf());
}

TEST(Move, AFreezeHidesBothBoostVisuals) {
    MoverScene<Move> s;
    SceneObject& pickup = s.t.object("Pickup", std::string(tags::Food3));
    s.t.object("FreezePlayer", std::string(tags::FreezeGame));
    s.begin();
    s.touch(pickup);
    s.physicsSteps(1);
    EXPECT_EQ(s.mover->speed, 0);
    EXPECT_FALSE(s.boostVisual.activeSelf());
    EXPECT_FALSE(s.boostVisual2.activeSelf());
}

}  // namespace
}  // namespace orbivore
