// The Battle scenes of the real content: what each level holds, the losses and the level
// thresholds, the red field and the mothership, the menus, and the ending. Contacts are
// delivered by the test; the pointer stays on the orb, so the orb holds still.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "arena/catalogue.h"
#include "battle/battle_eat_4_levels.h"
#include "battle/battleeat.h"
#include "battle/monster.h"
#include "battle/new_alien_spawn.h"
#include "engine/online/offline_game_services.h"
#include "frontend/bgsound_battle.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "support/content_engine.h"

namespace orbivore {
namespace {

using testing::ContentEngine;

constexpr float kFrame = 1.0f / 60;

// GoogleTest builds a new fixture for each TEST_F, so no test inherits another's world, clock or
// saved values. Within a test, start can be called repeatedly on the same engine, as the loops
// over levels and cases do.
class BattleLevel : public ::testing::Test {
protected:
    void start(std::string_view scene) {
        // Stops here if the content failed to load, before its error shows up as a missing object
        // somewhere else.
        ASSERT_EQ(game.error(), "");
        ASSERT_TRUE(game.engine().start(scene));
        frames(3);
    }
    // The clicks go into the first frame only, so a button is pressed once however many frames
    // follow. The pointer is worked out again for each frame because the orb and the camera may
    // have moved.
    void frames(int n, std::vector<std::string> clicks = {}) {
        for (int i = 0; i < n; ++i) {
            engine::InputFrame input;
            // Scenes without a camera or an orb, or an orb that is gone, leave the pointer at its
            // default.
            if (Camera* camera = game.engine().rendering().mainCamera(); camera && orb())
                input.pointer = camera->worldToScreen(orb()->transform().position());
            if (i == 0) input.clicks = clicks;
            game.engine().runFrame(kFrame, input);
        }
    }
    // Adding 0.5 rounds to the nearest frame. A product such as 0.7 * 60 may land just below 42,
    // and plain truncation would then lose a frame.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    void click(std::string name) { frames(1, {std::move(name)}); }

    ObjectRef orb() { return game.world().find(tags::Player); }
    // Checks both references before the contact, as either may be empty. The failure ends this
    // helper, not the test that called it.
    void touch(ObjectRef other) {
        ASSERT_TRUE(orb() && other);
        game.world().deliverContacts2D({{orb(), other}});
    }
    void touch(std::string_view tag) {
        ASSERT_TRUE(game.world().exists(tag)) << "no active \"" << tag << "\" to touch";
        touch(game.world().find(tag));
    }
    // Makes its own food instead of using the level's, so the count doesn't depend on what has
    // spawned. The contacts follow one another without a frame between them, so callers run one
    // afterwards to let the score take effect.
    void eatPointFood(int count) {
        for (int i = 0; i < count; ++i)
            touch(game.world().createObject("food2(Clone)", std::string(tags::Food2)).ref());
    }
    // Rocks roam and may hit the still orb twice in a long wait.
    void clearRocks() {
        for (const ObjectRef& rock : game.world().findAll(tags::Debris))
            game.world().destroy(rock);
    }
    // Both a loss and the pause menu stop the game through the time scale, so this alone doesn't
    // tell which of them happened.
    bool frozen() { return game.clock().timeScale() == 0; }
    // The name must match exactly, so spawned copies are counted with their "(Clone)" suffix.
    // Objects under an inactive parent are left out.
    int activeNamed(std::string_view name) {
        int n = 0;
        for (const SceneObject* object : game.world().objects())
            n += object->activeInHierarchy() && object->name() == name;
        return n;
    }
    bool shown(std::string_view name) { return static_cast<bool>(game.named(name)); }

    ContentEngine game;
};

// One row per battle level. A null next marks the last level, whose goal opens the red field
// instead of loading a scene.
struct Level {
    const char* scene;
    std::string_view marker;
    int pointFoods;  // to its goal
    const char* next;
};
// Each food is worth 10 points, so the goals rise from 160 in Level1 to 200 in level5.
constexpr Level kLevels[] = {{"Level1", tags::Level1, 16, "level2"},
                             {"level2", tags::Level2, 17, "level3"},
                             {"level3", tags::Level3, 18, "level4"},
                             {"level4", tags::Level4, 19, "level5"},
                             {"level5", tags::Level5, 20, nullptr}};

TEST_F(BattleLevel, EachLevelHoldsItsMarkerTheOrbItsHazardsItsMusicAndItsMenus) {
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.scene);
        start(level.scene);
        // Gives the spawners time to deliver their first enemies, which are counted below.
        seconds(1);
        EXPECT_TRUE(game.world().exists(level.marker));
        const bool final = level.next == nullptr;
        SceneObject& orbObject = *orb();
        // The last level swaps the orb's eating component: exactly one of the two is present in
        // any level.
        EXPECT_EQ(orbObject.component<BattleEat4Levels>() != nullptr, !final);
        EXPECT_EQ(orbObject.component<battleeat>() != nullptr, final);
        EXPECT_GT(game.world().count(tags::Debris), 15u);
        EXPECT_GT(game.world().count(tags::Food2), 20u);
        EXPECT_GE(game.world().count(tags::Planet), 2u);
        EXPECT_GE(game.world().count(tags::Enemy), 2u) << "a hunter arrives in each belt at once";
        EXPECT_EQ(game.world().exists(tags::Mothership), final);
        EXPECT_EQ(game.world().exists(tags::Orange), !final) << "one enemy freeze a level, but the last";
        ASSERT_TRUE(game.named("BattleMusic"));
        EXPECT_TRUE(game.named("BattleMusic")->component<BGsoundBATTLE>());
        const SoundSource* music = game.named("BattleMusic")->component<SoundSource>();
        // The clip is dereferenced on the next line, so both pointers are checked first.
        ASSERT_TRUE(music && music->clip);
        EXPECT_EQ(music->clip->name, "BattleMusic");
        EXPECT_TRUE(music->isPlaying());
        EXPECT_TRUE(shown("pausebutton"));
        EXPECT_FALSE(shown("pauseMenuUI"));
        EXPECT_EQ(game.label("Letters"), "SCORE: 0");
        EXPECT_FALSE(frozen());
    }
}

TEST_F(BattleLevel, TheShootersOfTheSecondLevelFireHomingShots) {
    start("level2");
    seconds(4);
    EXPECT_EQ(activeNamed("Monster(Clone)"), 2);
    EXPECT_GE(activeNamed("Bullet(Clone)"), 1);
}

TEST_F(BattleLevel, TouchingAPlanetWithoutBoostOrFreezeLosesTheRound) {
    struct Case {
        const char* name;
        const char* protection;  // the pickup eaten first, if any
        bool loses;
    };
    // The protections are tags given to a made-up pickup; the orb then eats it by contact, as it
    // would a spawned one.
    for (const Case& c : {Case{"unprotected", nullptr, true}, Case{"boosted", "food3", false},
                          Case{"enemies frozen", "orange", false}}) {
        SCOPED_TRACE(c.name);
        start("Level1");
        if (c.protection) touch(game.world().createObject("pickup", c.protection).ref());
        // One frame lets the pickup take effect before the planet is touched.
        frames(1);
        touch(tags::Planet);
        // A loss doesn't freeze the game at the moment of contact, so the test waits before
        // looking. The protected cases wait as long, to show that no late loss arrives.
        seconds(0.7);
        EXPECT_EQ(frozen(), c.loses);
        EXPECT_EQ(shown("ImageGO"), c.loses);
        EXPECT_EQ(game.world().exists(tags::FreezeGame), c.loses);
    }
}

TEST_F(BattleLevel, EachLevelsThresholdLoadsTheNextLevelAtOnce) {
    for (const Level& level : kLevels) {
        if (!level.next) continue;
        SCOPED_TRACE(level.scene);
        start(level.scene);
        // Stops one food short: 15 foods make 150 in Level1 and must not load anything, then the
        // 16th makes 160 and loads level2.
        eatPointFood(level.pointFoods - 1);
        frames(1);
        EXPECT_EQ(game.world().name(), level.scene);
        eatPointFood(1);
        frames(1);
        EXPECT_EQ(game.world().name(), level.next);
    }
}

TEST_F(BattleLevel, TheRedFieldOpensAt200AndRunningOutLosesTheRound) {
    start("level5");
    // The waits below add up to about 17 s, and a stray rock could end the round before the red
    // field does.
    clearRocks();
    eatPointFood(20);
    frames(1);
    EXPECT_TRUE(game.world().exists(tags::EnemiesFrozen)) << "the red field carries the enemy freeze";
    EXPECT_TRUE(shown("redtext"));
    EXPECT_FALSE(shown("pausebutton"));
    // Brackets the time limit: still running after 16.8 s, lost by 17.2 s.
    seconds(16.8);
    EXPECT_FALSE(frozen());
    seconds(0.4);
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(shown("ImageGO"));
    EXPECT_FALSE(shown("redField"));
    EXPECT_EQ(game.world().name(), "level5");
}

TEST_F(BattleLevel, RammingTheMothershipInTheRedFieldWinsAndTheEndingLoads4SecondsLater) {
    start("level5");
    clearRocks();
    eatPointFood(20);
    // Late in the red field on purpose, so its limit runs out during the 4 s between the win and
    // the ending.
    seconds(14);
    touch(tags::Mothership);
    auto& services = dynamic_cast<engine::OfflineGameServices&>(game.engine().gameServices());
    EXPECT_TRUE(services.achievements().count("BattleSuperPilot"));
    seconds(3.9);
    EXPECT_FALSE(frozen()) << "the red field's limit passed, but a won battle stays won";
    EXPECT_EQ(game.world().name(), "level5");
    seconds(0.2);
    EXPECT_EQ(game.world().name(), "finalscene");
}

// A won battle stays won: the frozen hunters and turrets, their shots, the planets, the
// rocks and a mothership touched again lose nothing, and the ending loads on time.
TEST_F(BattleLevel, AfterTheWinNothingTheOrbTouchesLosesTheRoundAndTheEndingLoads) {
    start("level5");
    clearRocks();
    eatPointFood(20);
    seconds(1);
    touch(tags::Mothership);
    // Checked without running a frame: the win is marked during the contact itself, so whatever
    // comes next already finds it.
    ASSERT_TRUE(game.world().exists(tags::BattleWon));

    // Takes the template from the level's own spawner, so the hazards are the ones the real level
    // would send, not imitations.
    const auto spawned = [&](std::string_view spawner) {
        return game.world().spawn(game.named(spawner)->component<NewAlienSpawn>()->Food, {30, 30, 0});
    };
    // Kept in a variable because its Monster component supplies the template of the shot below.
    const ObjectRef turret = spawned("TurretsNorthBelt");
    const ObjectRef hazards[] = {
        spawned("HuntersNorthBelt"),
        turret,
        game.world().spawn(turret->component<Monster>()->bullet, {30, 30, 0}),
        game.world().find(tags::Planet),
        game.world().createObject("rock", std::string(tags::Debris)).ref(),
        game.world().createObject("rock", std::string(tags::Debris)).ref(),
    };
    // Six hazards at 0.5 s each bring the clock to 3 s after the win. More hazards or longer waits
    // here would run into the ending at 4 s and upset the checks after the loop.
    for (const ObjectRef& hazard : hazards) {
        SCOPED_TRACE(hazard->name());
        touch(hazard);
        seconds(0.5);
        EXPECT_FALSE(frozen());
        EXPECT_FALSE(game.world().exists(tags::FreezeGame));
        EXPECT_FALSE(shown("ImageGO"));
        EXPECT_FALSE(shown("YouLostControl")) << "nothing warns of a loss that cannot come";
    }
    // Without the freeze, touching the mothership would otherwise count as meeting it unprotected,
    // so this shows that the win alone prevents the loss.
    game.world().find(tags::EnemiesFrozen)->setActive(false);  // the freeze gone, the mothership again
    touch(tags::Mothership);
    seconds(0.5);  // 3.5 s after the win
    EXPECT_FALSE(frozen());
    EXPECT_EQ(game.world().name(), "level5");
    seconds(0.6);
    EXPECT_EQ(game.world().name(), "finalscene") << "4 seconds after the win";
}

TEST_F(BattleLevel, ALossOnItsWayWhenTheMothershipIsBeatenNeverFreezesTheWin) {
    start("level5");
    clearRocks();
    eatPointFood(20);
    seconds(1);
    const ObjectRef hunter =
        game.world().spawn(game.named("HuntersSouthBelt")->component<NewAlienSpawn>()->Food, {30, 30, 0});
    // Both contacts arrive in one batch with the hunter first, so the loss is already pending when
    // the mothership is beaten.
    game.world().deliverContacts2D({{orb(), hunter}, {orb(), game.world().find(tags::Mothership)}});
    seconds(1);
    EXPECT_FALSE(frozen()) << "the hunter's freeze was due 0.4 s after its touch";
    EXPECT_FALSE(shown("ImageGO"));
    // 1 + 3.1 s is just past the 4 s after which the ending loads; the earlier loss must not have
    // delayed it.
    seconds(3.1);
    EXPECT_EQ(game.world().name(), "finalscene");
}

TEST_F(BattleLevel, TheMothershipBeforeTheRedFieldLosesTheRound) {
    start("level5");
    // The same touch that wins in the red field, but without the 20 foods that open it.
    touch(tags::Mothership);
    seconds(0.5);
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(shown("ImageGO"));
}

TEST_F(BattleLevel, ThePauseMenuResumesAndRestartsTheBattleFromItsFirstLevel) {
    start("level3");
    click("pausebutton");
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(shown("pauseMenuUI"));
    // The controls table opens and closes while the time scale is 0, so the menu must work without
    // game time.
    click("ControlsButton");
    EXPECT_TRUE(shown("ControleTable"));
    click("CloseControlsButton");
    click("ResumeButton");
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(shown("pauseMenuUI"));
    click("pausebutton");
    // Restarting from level3 goes back to Level1, not to the current level, and has to lift the
    // pause's freeze as well.
    click("RestartBattleButton");
    EXPECT_EQ(game.world().name(), "Level1");
    EXPECT_FALSE(frozen());
}

TEST_F(BattleLevel, AfterALossTheGameOverPanelRestartsTheBattle) {
    start("level2");
    touch(tags::Planet);
    seconds(0.7);
    ASSERT_TRUE(frozen());
    // The button has to react in a frozen game, and the new battle must not inherit that freeze.
    click("GameOverRestartButton");
    EXPECT_EQ(game.world().name(), "Level1");
    EXPECT_FALSE(frozen());
}

TEST_F(BattleLevel, FromTheMenuTheBattleMusicRunsOnFromLevelToLevelAndTheEndingPlaysItsOwn) {
    start("firstscene");
    const SoundSource* menuMusic = game.named("Music")->component<SoundSource>();
    ASSERT_TRUE(menuMusic->isPlaying());
    click("BattleButton");
    frames(2);
    ASSERT_EQ(game.world().name(), "Level1");
    // The pointer was taken in the menu scene and is read after Level1 has loaded, so this relies
    // on the menu's music object outliving its scene.
    EXPECT_FALSE(menuMusic->isPlaying()) << "the menus' music stops";
    const SoundSource* battleMusic = game.named("BattleMusic")->component<SoundSource>();
    EXPECT_TRUE(battleMusic->isPlaying());
    eatPointFood(16);
    frames(2);
    ASSERT_EQ(game.world().name(), "level2");
    // Compares addresses: the component itself is carried over, not replaced by level2's own copy.
    // The play count of 1 adds that it wasn't restarted either.
    EXPECT_EQ(game.named("BattleMusic")->component<SoundSource>(), battleMusic) << "the same tune plays on";
    EXPECT_EQ(battleMusic->playCount(), 1);
    ASSERT_TRUE(game.world().load("finalscene"));
    frames(2);
    // Loading the ending removes the battle's music object, so battleMusic must not be used from
    // here on.
    EXPECT_FALSE(game.named("BattleMusic"));
    EXPECT_TRUE(game.named("EndingMusic")->component<SoundSource>()->isPlaying());
}

TEST_F(BattleLevel, TheEndingSaysTheBattleIsWonAndItsButtonLeadsToTheMainMenu) {
    start("finalscene");
    EXPECT_EQ(game.label("Headline"), "BATTLE WON!");
    click("MainMenuButton");
    EXPECT_EQ(game.world().name(), "firstscene");
}

}  // namespace
}  // namespace orbivore
