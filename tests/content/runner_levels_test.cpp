// The lane-runner levels in the real content: a low barrier in the runner's lane is cleared by
// a jump or dodged by a lane change and hits it otherwise, and each level ends at its finish
// gate and goes on through the loading scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/load_level.h"
#include "input/player_control.h"
#include "input/spawn_script.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "support/content_engine.h"

namespace orbivore {
namespace {

using testing::ContentEngine;

engine::InputFrame keyInput(std::vector<int> down, std::vector<int> up) {
    engine::InputFrame frame;
    frame.keysPressed = std::move(down);
    frame.keysReleased = std::move(up);
    return frame;
}

enum class Move { Nothing, Jump, ChangeLane };

TEST(RunnerLevels, ABarrierInTheRunnersLaneIsJumpedOrDodgedAndHitsItOtherwise) {
    struct Case {
        std::string name;
        Move move;
        bool barrierSurvives;
    };
    const std::vector<Case> cases = {
        {"standing still, it runs into the barrier", Move::Nothing, false},
        {"a jump clears it", Move::Jump, true},
        {"a lane change dodges it", Move::ChangeLane, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentEngine game;
        ASSERT_EQ(game.error(), "");
        ASSERT_TRUE(game.engine().start("LoadExample"));
        game.frames(1);
        SpawnScript* spawner = game.named("Spawner")->component<SpawnScript>();
        spawner->setEnabled(false);  // the one barrier of the test, nothing else
        ObjectRef barrier = game.engine().world().spawnAsPlaced(spawner->obstacle);
        const float runnerX = game.named("Runner")->transform().position().x;
        barrier->transform().setPosition({runnerX + 2, 0, 30});  // its block sits 2 to the left of its root
        ObjectRef block = game.named("Block");
        ASSERT_TRUE(block);
        ASSERT_FLOAT_EQ(block->transform().position().x, runnerX);

        // The barrier comes 0.35 a frame: it meets the runner in frames 84 to 88.
        game.frames(60);
        if (c.move == Move::Jump) game.engine().runFrame(1.0f / 60, keyInput({keys::Space}, {}));
        if (c.move == Move::ChangeLane)
            game.engine().runFrame(1.0f / 60, keyInput({keys::LeftArrow}, {keys::LeftArrow}));
        game.frames(4);
        if (c.move == Move::Jump) game.engine().runFrame(1.0f / 60, keyInput({}, {keys::Space}));
        game.frames(24);  // past the runner, not yet at the clean-up zone
        EXPECT_EQ(static_cast<bool>(block), c.barrierSurvives);
        if (block) {
            EXPECT_LT(block->transform().position().z, -1) << "it went past the runner";
        }
        EXPECT_EQ(game.engine().world().name(), "LoadExample");
    }
}

TEST(RunnerLevels, EachEndsAtItsFinishGateAndGoesOnThroughLoading) {
    struct Case {
        std::string level;
        std::string next;
    };
    for (const Case& c : {Case{"LoadExample", "RunnerCanyon"}, Case{"RunnerCanyon", "MainMenu"}}) {
        SCOPED_TRACE(c.level);
        ContentEngine game;
        ASSERT_EQ(game.error(), "");
        // From the main menu, whose music goes on into the levels until they stop it.
        ASSERT_TRUE(game.engine().start("MainMenu"));
        game.frames(1);
        ASSERT_TRUE(game.engine().world().load(c.level));
        game.frames(1);
        int frames = 0;
        while (game.engine().world().name() == c.level && frames < 60 * 80) {
            game.frames(1);
            ++frames;
        }
        EXPECT_EQ(game.engine().world().name(), "Loading");
        EXPECT_GT(frames, 60 * 30) << "a level lasts more than half a minute";
        EXPECT_TRUE(game.engine().world().inBuildList(c.next));
        game.frames(30);
        game.engine().runFrame(1.0f / 60, keyInput({keys::Space}, {keys::Space}));
        game.frames(30);
        EXPECT_EQ(game.engine().world().name(), c.next);
        for (const auto& [level, line] : game.log().lines)
            EXPECT_NE(level, LogLevel::Warning) << line;
        EXPECT_EQ(game.log().count(LogLevel::Error), 0);
    }
}

}  // namespace
}  // namespace orbivore
