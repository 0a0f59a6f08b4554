// The pieces around the lane runner: the obstacle and power-up movers, the clean-up zone, the
// scrolling ground, the title scene's rotator and the key-bound walker.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/bindings_scene.h"
#include "input/first_scene_move.h"
#include "input/ground_control.h"
#include "input/obstacle_script.h"
#include "input/player_move.h"
#include "input/powerup_script.h"
#include "input/trigger_zone_script.h"
#include "platform/physics.h"
#include "platform/render3d.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Each test builds a small scene, advances it by a chosen number and length of frames, and
// compares the result with a value worked out from speed and time. Setting the time scale to 0
// partway through separates the pieces that step once per frame from those that follow game time
// or physics steps. Positions are compared within a small tolerance because rotations and repeated
// additions round.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(RunnerPieces, ObstaclesMoveAlongTheirLocalYAndPowerUpsAlongTheirLocalZAFixedStepEachFrame) {
    TestEngine t;
    SceneObject& obstacle = t.object("Obstacle");
    obstacle.transform().setLocalRotation(angleAxis(90, {1, 0, 0}));  // local y along world z
    t.add<ObstacleScript>(obstacle);
    SceneObject& powerup = t.object("Powerup");
    t.add<PowerupScript>(powerup, [](PowerupScript& p) { p.objectSpeed = -0.25f; });
    t.frames(4, 1.0f / 60);
    // Four frames give -2, so the obstacle's default step is -0.5 a frame; the power-up's is 4 *
    // -0.25 = -1.
    expectNear(obstacle.transform().position(), {0, 0, -2});
    expectNear(powerup.transform().position(), {0, 0, -1});

    t.clock().setTimeScale(0);
    t.frames(4, 0.3f);  // and neither frame time nor time scale changes the step
    // Four more frames double both distances, although each now lasts 0.3 s and the time scale is
    // 0.
    expectNear(obstacle.transform().position(), {0, 0, -4});
    expectNear(powerup.transform().position(), {0, 0, -2});
}

TEST(RunnerPieces, TheCleanUpZoneDestroysWhatEntersItAndNothingElse) {
    TestEngine t;
    SceneObject& zone = t.object("Zone");
    zone.transform().setPosition({0, 0, -10});
    // Centred at z = -10, the box spans z from -11 to -9 and x from -10 to 10. "Late" starts at z
    // = -5 and is carried in by its default step, while "Aside" has the zone's z but lies at x =
    // 30.
    t.add<BoxTrigger>(zone, [](BoxTrigger& b) { b.size = {20, 10, 2}; });
    t.add<TriggerZoneScript>(zone);
    SceneObject& late = t.object("Late");
    late.transform().setPosition({2, 0, -5});
    t.add<SphereTrigger>(late);
    t.add<PowerupScript>(late);
    SceneObject& aside = t.object("Aside");
    aside.transform().setPosition({30, 0, -10});
    t.add<SphereTrigger>(aside);
    t.frames(30, 1.0f / 60);
    EXPECT_FALSE(t.world().findByName("Late"));
    EXPECT_TRUE(t.world().findByName("Aside"));
    EXPECT_TRUE(t.world().findByName("Zone"));
}

TEST(RunnerPieces, TheGroundScrollsItsOwnMaterialWithGameTimeAndStopsAtTimeScaleZero) {
    TestEngine t;
    SceneObject& ground = t.object("Ground");
    MaterialRef shared = std::make_shared<Material>(t.engine().rendering().findShader("Sprite/Flat"));
    MeshRenderer& mesh = t.add<MeshRenderer>(ground, [&](MeshRenderer& m) { m.setSharedMaterial(shared); });
    t.add<GroundControl>(ground, [](GroundControl& g) { g.speed = 0.5f; });
    t.frames(50, 0.02f);
    EXPECT_NEAR(mesh.textureOffset().x, 0, 1e-6f);
    // 50 frames of 0.02 s make 1 s, and at speed 0.5 the offset becomes -0.5.
    EXPECT_NEAR(mesh.textureOffset().y, -0.5f, 1e-4f);
    EXPECT_EQ(shared->textureOffset, Vec2(0, 0)) << "the shared material is left as it was";
    t.clock().setTimeScale(0);
    t.frames(50, 0.02f);
    EXPECT_NEAR(mesh.textureOffset().y, -0.5f, 1e-4f);
}

TEST(RunnerPieces, TheRotatorTurnsAboutItsUpAxisEachPhysicsStepOnly) {
    TestEngine t;
    SceneObject& title = t.object("Title");
    // The turn is 3 degrees per physics step, so ten steps give 30.
    t.add<FirstSceneMove>(title, [](FirstSceneMove& f) { f.zpeed = 3; });
    t.frames(10, 0.02f);  // ten physics steps
    const Vec3 forward = title.transform().forward();
    // With x as the first argument the angle is 0 along +z and grows towards +x.
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * 180 / kPi, 30, 1e-3f);
    t.clock().setTimeScale(0);
    t.frames(10, 0.02f);
    EXPECT_NEAR(std::atan2(title.transform().forward().x, title.transform().forward().z) * 180 / kPi, 30,
                1e-3f);
}

TEST(RunnerPieces, TheWalkerMovesAlongItsOwnAxesByTheBoundKeysThatAreHeld) {
    TestEngine t;
    // The walker asks for its keys by these four names, so the screen that binds them is built
    // first.
    testing::addBindings(t.world(),
                         {{"Forward", keys::W}, {"Back", keys::S}, {"Left", keys::A}, {"Right", keys::D}});
    SceneObject& walker = t.object("Walker");
    walker.transform().setLocalRotation(angleAxis(90, {0, 1, 0}));  // forward along world +x
    t.add<PlayerMove>(walker, [](PlayerMove& m) { m.speed = 2; });
    t.frame(0.25f, testing::pressing({keys::W}));
    // Speed 2 for 0.25 s is 0.5 along the walker's forward.
    expectNear(walker.transform().position(), {0.5f, 0, 0});
    t.frame(0.25f, testing::pressing({keys::D}));  // W still held: both add up
    // Facing +x, the walker's right is world -z, so W adds 0.5 to x and D takes 0.5 from z. Each
    // key moves the full distance; the diagonal is not shortened.
    expectNear(walker.transform().position(), {1, 0, -0.5f});
    engine::InputFrame turn = testing::pressing({keys::S, keys::A});
    // W and D must be let go in this frame. Still held, they would cancel S and A and leave the
    // walker where it was; released, S takes x from 1 to 0.5 and A brings z from -0.5 to 0.
    turn.keysReleased = {keys::W, keys::D};
    t.frame(0.25f, turn);
    expectNear(walker.transform().position(), {0.5f, 0, 0});
}

}  // namespace
}  // namespace orbivore
