// The lane runner's spawner: power-ups and obstacles in turn, one per cycle and at most one a
// frame, on a lane from -3 to 3 at the template's own height and depth.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/world/blueprint.h"
#include "input/spawn_script.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Steps a spawner through frames of chosen length in a test engine and counts the copies in its
// world by tag. placedTemplate builds one-node templates whose tag equals their name, which lets
// the counts tell power-ups from obstacles, and spawner attaches the script with both templates
// set. From there each test only runs frames, with the cycle, the frame length or the time scale
// changed to reach the edge it is after.
TemplateRef placedTemplate(std::string name, Vec3 position) {
    auto made = std::make_shared<ObjectTemplate>();
    made->name = name;
    NodeBlueprint root;
    root.name = std::move(name);
    // Read from the template, because `name` has been moved from by now.
    root.tag = made->name;
    root.position = position;
    made->nodes.push_back(std::move(root));
    return made;
}

SpawnScript& spawner(TestEngine& t, float cycle = 0.5f) {
    SceneObject& object = t.object("Spawner");
    return t.add<SpawnScript>(object, [&](SpawnScript& s) {
        // An x of 9 lies outside the lane, so a copy that kept its template's x would fail the
        // lane test.
        s.obstacle = placedTemplate("Obstacle", {9, 0.5f, 40});
        s.powerup = placedTemplate("Powerup", {9, 1.5f, 50});
        s.spawnCycle = cycle;
    });
}

TEST(SpawnScript, SpawnsAPowerUpThenAnObstacleInTurnOncePerCycle) {
    TestEngine t;
    spawner(t);
    // Four eighths are exactly 0.5 in binary floating point, so this stops right on the cycle and
    // not a rounding error to either side.
    t.frames(4, 0.125f);
    EXPECT_EQ(t.world().count("Powerup"), 0u) << "due only once strictly past the cycle";
    t.frames(16, 0.125f);  // 2.5 s: spawns at 0.625, 1.125, 1.625 and 2.125
    EXPECT_EQ(t.world().count("Powerup"), 2u);
    EXPECT_EQ(t.world().count("Obstacle"), 2u);
    t.frame(0.125f);
    EXPECT_EQ(t.world().count("Powerup"), 3u) << "the fifth is a power-up again";
}

TEST(SpawnScript, PutsEachCopyOnALaneFromMinus3To3AtTheTemplatesHeightAndDepth) {
    TestEngine t(3);
    spawner(t);
    std::set<int> lanes;
    for (int i = 0; i < 120; ++i)
        t.frame(0.6f);
    for (const char* tag : {"Powerup", "Obstacle"}) {
        for (const ObjectRef& copy : t.world().findAll(tag)) {
            const Vec3 at = copy->transform().position();
            EXPECT_EQ(at.x, std::round(at.x));
            lanes.insert(static_cast<int>(at.x));
            EXPECT_EQ(at.y, std::string(tag) == "Powerup" ? 1.5f : 0.5f);
            EXPECT_EQ(at.z, std::string(tag) == "Powerup" ? 50.0f : 40.0f);
        }
    }
    EXPECT_EQ(lanes, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
}

TEST(SpawnScript, AFrameLongerThanTheCycleStillSpawnsOnlyOnce) {
    TestEngine t;
    SpawnScript& spawn = spawner(t);
    t.clock().setTimeScale(2);  // 0.6 s of game time a frame (real frames are clamped to 1/3 s)
    for (int frame = 1; frame <= 3; ++frame) {
        t.frame(0.3f);
        EXPECT_EQ(t.world().count("Powerup") + t.world().count("Obstacle"), static_cast<std::size_t>(frame));
        // Each frame adds 0.6 and its spawn takes off one cycle of 0.5, so the remainder is
        // carried over: 0.1, 0.2, 0.3.
        EXPECT_NEAR(spawn.timeElapsed, 0.1f * frame, 1e-5f);
    }
}

TEST(SpawnScript, ACycleOfZeroOrLessWarnsOnceAndSpawnsNothing) {
    for (float cycle : {0.0f, -1.0f}) {
        SCOPED_TRACE(cycle);
        TestEngine t;
        spawner(t, cycle);
        t.frames(30, 1.0f / 60);
        EXPECT_EQ(t.world().count("Powerup") + t.world().count("Obstacle"), 0u);
        EXPECT_EQ(t.log().count(LogLevel::Warning), 1);
        EXPECT_TRUE(t.log().contains("spawnCycle"));
    }
}

TEST(SpawnScript, StandsStillAtTimeScaleZero) {
    TestEngine t;
    spawner(t);
    t.clock().setTimeScale(0);
    // Ten real seconds are twenty cycles, so a spawner that counted real time would show up here.
    t.frames(100, 0.1f);
    EXPECT_EQ(t.world().count("Powerup"), 0u);
}

}  // namespace
}  // namespace orbivore
