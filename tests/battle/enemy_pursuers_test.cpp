// The enemy pursuers and the mothership: the chase, the halts, the outcome of touching the
// orb, the homing projectile and the shooter, and what they do in a scene without an orb.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "arena/catalogue.h"
#include "battle/efollow.h"
#include "battle/enemy_movement.h"
#include "battle/monster.h"
#include "battle/mothership_mvt.h"
#include "support/object_templates.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::objectTemplate;
using testing::TestEngine;

// Frames of 1/50 s: one physics step each, whose step length is the frame time.
constexpr float kStep = 0.02f;

// A battle field with the orb, the shared loss objects (placed shown, as a scene never
// does, to see who hides them) and the scenes a battle loads.
struct PursuitScene {
    // The orb stands 5 units from the origin, along the slope 3 / 4, which gives round numbers for
    // a chaser that starts there. The constructor's body runs after the members below are built,
    // so the engine and the orb already exist.
    PursuitScene() {
        t.library().add("finalscene", [](engine::World&) {});
        orb.transform().setPosition({4, 3, 0});
    }

    // Each enemy gets a sound source before its behaviour is added, so that the behaviour can find
    // one on its own object.
    SceneObject& enemyObject(Vec3 at, std::string_view tag = tags::Enemy) {
        SceneObject& o = t.object("Enemy", std::string(tag));
        o.transform().setPosition(at);
        t.add<SoundSource>(o);
        return o;
    }
    EnemyMovement& chaser(Vec3 at, float speed) {
        SceneObject& o = enemyObject(at);
        return t.add<EnemyMovement>(o, [&](EnemyMovement& e) {
            e.speed = speed;
            e.SparkRock = objectTemplate("SparkRock", "fx.SparkRock");
            e.FreezePlayer = freezePlayer.ref();
            // The enemy field points back to the object that carries the component.
            e.enemy = o.ref();
            e.Grille = grille.ref();
            e.ImageGO = imageGO.ref();
        });
    }
    // The default speed equals the one the mothership keeps after its first step, so only a test
    // that passes another speed can see the change.
    MothershipMVT& mothership(Vec3 at, float speed = 1.5f) {
        SceneObject& o = enemyObject(at, tags::Mothership);
        return t.add<MothershipMVT>(o, [&](MothershipMVT& m) {
            m.speed = speed;
            m.Explosionfire = objectTemplate("Explosionfire", "fx.Explosionfire");
            // The reference pairs the camera object with the shake component that lives on it;
            // both are members of this scene and outlive the mothership's use of them.
            m.cameraShake = ComponentRef<CameraShake>(camera.ref(), &shake);
            m.ImageGO = imageGO.ref();
            m.FreezePlayer = freezePlayer.ref();
        });
    }

    // Delivers the contact directly, so a pursuer need not have reached the other object, and its
    // position stays what the test made it.
    void touch(SceneObject& pursuer, SceneObject& other) {
        t.world().deliverContacts2D({{pursuer.ref(), other.ref()}});
    }
    void touchOrb(SceneObject& pursuer) { touch(pursuer, orb); }
    ObjectRef raise(std::string_view tag) { return t.object("signal", std::string(tag)).ref(); }
    bool frozen() { return t.clock().timeScale() == 0; }
    int warningsContaining(std::string_view text) {
        int n = 0;
        // Adds 1 for each warning line that contains the text. Tests use it to show that a message
        // came once and was not repeated every frame.
        for (const auto& [level, line] : t.log().lines)
            n += level == LogLevel::Warning && line.find(text) != std::string::npos;
        return n;
    }

    // Has to stay the first member: the camera, the field and the orb below are created in it
    // while the scene is being built.
    TestEngine t{5};
    SceneObject& camera = t.object("Main Camera");
    CameraShake& shake = t.add<CameraShake>(camera);
    SceneObject& grille = t.field({0, 0}, {20, 10});  // x in [-10, 10], y in [-5, 5]
    // Hidden at first but tagged FreezeGame, so showing it is what makes a search for that tag
    // succeed. Many tests read a loss that way.
    SceneObject& freezePlayer = t.object("FreezePlayer", std::string(tags::FreezeGame), false);
    SceneObject& imageGO = t.object("ImageGO", "Untagged", false);
    SceneObject& orb = t.object("Orb", std::string(tags::Player));
};

TEST(EnemyMovement, SlidesStraightTowardTheOrbAtItsSpeedInThePlayPlaneAndLandsOnIt) {
    PursuitScene s;
    EnemyMovement& enemy = s.chaser({0, 0, 2}, 10);
    // One step covers 10 * 0.02 = 0.2 units toward (4, 3), which is 0.16 across and 0.12 up. The
    // start depth of 2 is dropped to 0 in the same step.
    s.t.frame(kStep);
    const Vec3 p = enemy.transform().position();
    EXPECT_NEAR(glm::length(Vec2(p)), 10 * kStep, 1e-5f);
    EXPECT_NEAR(p.y / p.x, 3.0f / 4.0f, 1e-5f) << "on the line to the orb";
    EXPECT_EQ(p.z, 0.0f);
    // 4.8 units are left and 30 frames would cover 6, so the exact landing shows that the last
    // step is cut short at the orb.
    s.t.frames(30, kStep);
    EXPECT_EQ(enemy.transform().position(), Vec3(4, 3, 0)) << "never past the orb";
}

TEST(EnemyMovement, HaltsWhileTheEnemiesOrTheGameAreFrozenAndChasesAgainAfter) {
    for (std::string_view signal : {tags::EnemiesFrozen, tags::FreezeGame}) {
        SCOPED_TRACE(std::string(signal));
        PursuitScene s;
        EnemyMovement& enemy = s.chaser({0, 0, 0}, 10);
        ObjectRef halt = s.raise(signal);
        // Five frames at this speed would move it a whole unit, so standing at the origin is no
        // matter of rounding.
        s.t.frames(5, kStep);
        EXPECT_EQ(enemy.transform().position(), Vec3(0, 0, 0));
        s.t.world().destroy(halt);
        s.t.frames(2, kStep);
        EXPECT_GT(enemy.transform().position().x, 0.0f);
    }
}

TEST(EnemyMovement, ReachingAnUnshieldedOrbEndsTheRoundAndFreezesTheGame04SecondsLater) {
    PursuitScene s;
    // Placed one unit from the orb, so one frame of 0.2 units leaves it short of it and the
    // contact is the one the test delivers.
    EnemyMovement& enemy = s.chaser({3, 3, 0}, 10);
    s.t.frame(kStep);
    s.raise(tags::EnemiesFrozen);  // a halted enemy still ends the round
    s.touchOrb(enemy.object());
    EXPECT_EQ(enemy.speed, 0.0f);
    EXPECT_TRUE(s.t.world().exists(tags::FreezeGame));
    // 19 frames make 0.38 s, and the next one completes the wait of 0.4 s. Until then FreezeGame
    // is already signalled, but time runs and the image is hidden.
    s.t.seconds(0.38, kStep);
    EXPECT_FALSE(s.frozen());
    EXPECT_FALSE(s.imageGO.activeSelf());
    s.t.seconds(0.02, kStep);
    EXPECT_TRUE(s.frozen());
    EXPECT_TRUE(s.imageGO.activeSelf());
}

TEST(EnemyMovement, ReachingABoostedOrbIsKnockedToAPointOfThePlayFieldWithABurstAndASound) {
    PursuitScene s;
    EnemyMovement& enemy = s.chaser({3, 3, 0}, 10);
    s.raise(tags::Boost);
    s.t.frame(kStep);
    // Taken just before the contact, because the burst has to appear where the enemy was hit and
    // not at the place it is thrown to.
    const Vec3 before = enemy.transform().position();
    s.touchOrb(enemy.object());
    const Vec3 after = enemy.transform().position();
    EXPECT_NE(after, before);
    // The bounds are those of the field: half of 20 across and half of 10 up, around the origin.
    // The landing point is random, so only the range can be checked.
    EXPECT_GE(after.x, -10.0f);
    EXPECT_LE(after.x, 10.0f);
    EXPECT_GE(after.y, -5.0f);
    EXPECT_LE(after.y, 5.0f);
    EXPECT_EQ(after.z, 0.0f);
    ObjectRef burst = s.t.world().find("fx.SparkRock");
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->transform().position(), before);
    EXPECT_EQ(enemy.ExplosionSource->playCount(), 1);
    EXPECT_EQ(enemy.speed, 10.0f) << "it chases on from there";
    EXPECT_FALSE(s.t.world().exists(tags::FreezeGame));
}

TEST(EnemyPursuers, SwallowTheFoodPointFoodAndBoostItemsTheyRunOver) {
    PursuitScene s;
    SceneObject& chaser = s.chaser({0, 0, 0}, 1).object();
    SceneObject& boss = s.mothership({1, 0, 0}).object();
    for (SceneObject* pursuer : {&chaser, &boss})
        for (std::string_view tag : {tags::Food, tags::Food2, tags::Food3, tags::SuperOrb, tags::Orange}) {
            // A new item for each pair, since a swallowed one is deactivated and would tell
            // nothing about the next pursuer. SuperOrb and Orange are the two that must be left
            // alone.
            SceneObject& item = s.t.object("item", std::string(tag));
            s.touch(*pursuer, item);
            const bool swallowed = tag == tags::Food || tag == tags::Food2 || tag == tags::Food3;
            EXPECT_EQ(item.activeSelf(), !swallowed) << pursuer->name() << " and " << tag;
        }
}

TEST(EnemyPursuers, ACreatedPursuerHidesTheLossObjectsUnlessTheRoundIsLost) {
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "after a loss" : "during play");
        PursuitScene s;
        // The image is shown beforehand, so hiding it is visible. No frame runs in this test,
        // which means the pursuers do it as they are created and not in a later start step.
        s.imageGO.setActive(true);
        // An active FreezePlayer stands for a round already lost. A pursuer created then must
        // leave both objects, or it would wipe the game-over display.
        s.freezePlayer.setActive(lost);
        s.chaser({0, 0, 0}, 1);
        s.mothership({1, 0, 0});
        EXPECT_EQ(s.imageGO.activeSelf(), lost) << "the game-over image";
        EXPECT_EQ(s.freezePlayer.activeSelf(), lost);
    }
}

TEST(EnemyPursuers, WithoutAnOrbTheyStandStillAndWarnOnce) {
    for (bool orbDestroyedLater : {false, true}) {
        SCOPED_TRACE(orbDestroyedLater ? "the orb is destroyed" : "no orb from the start");
        PursuitScene s;
        // Taking the tag away leaves the orb in the world but makes it impossible to find, which
        // stands for a scene that never had one.
        if (!orbDestroyedLater) s.orb.setTag("Untagged");
        SceneObject& chaser = s.chaser({0, 0, 0}, 10).object();
        SceneObject& boss = s.mothership({1, 0, 0}).object();
        SceneObject& projectile = s.enemyObject({-1, 0, 0});
        s.t.add<efollow>(projectile);
        s.t.frames(3, kStep);
        if (orbDestroyedLater) s.t.world().destroy(s.orb.ref());
        // One frame passes without the orb before the places are noted; the ten that follow must
        // then move nobody.
        s.t.frame(kStep);
        const Vec3 chaserAt = chaser.transform().position();
        const Vec3 bossAt = boss.transform().position();
        const Vec3 projectileAt = projectile.transform().position();
        s.t.frames(10, kStep);
        EXPECT_EQ(chaser.transform().position(), chaserAt);
        EXPECT_EQ(boss.transform().position(), bossAt);
        EXPECT_EQ(projectile.transform().position(), projectileAt);
        // Each kind of pursuer warns under its own name, so the three counts are separate. Eleven
        // frames or more without an orb must still give one line each.
        for (const char* component : {"EnemyMovement", "MothershipMVT", "efollow"})
            EXPECT_EQ(s.warningsContaining(std::string(component) + " on \"Enemy\": no object is tagged"), 1)
                << component;
    }
}

TEST(efollow, TurnsTowardTheOrbAndFliesFiveUnitsASecondForThreeSeconds) {
    PursuitScene s;
    s.orb.transform().setPosition({30, 0, 0});
    SceneObject& projectile = s.enemyObject({0, 0, 0});
    s.t.add<efollow>(projectile);
    // 50 frames are 1 s, so the projectile covers 5 units along x.
    s.t.frames(50, kStep);
    EXPECT_NEAR(projectile.transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(projectile.transform().position().y, 0.0f, 1e-4f);
    // The orb is now straight above the projectile. The next 0.4 s add 5 * 0.4 = 2 units in y and
    // nothing in x, which would fail if it kept its old direction.
    s.orb.transform().setPosition({5, 10, 0});
    s.t.frames(20, kStep);
    EXPECT_NEAR(projectile.transform().position().x, 5.0f, 1e-3f) << "it turned toward the orb";
    EXPECT_NEAR(projectile.transform().position().y, 2.0f, 1e-3f);
    const ObjectRef ref = projectile.ref();
    // The clock now stands at 1.4 + 1.58 = 2.98 s. The life began with the first frame at 0.02 s,
    // so it ends at 3.02 s, which the two frames after this reach.
    s.t.seconds(1.58, kStep);
    EXPECT_TRUE(ref);
    s.t.seconds(0.04, kStep);
    EXPECT_FALSE(ref) << "destroyed 3 s after its first frame step";
}

TEST(efollow, HaltsWhileTheGameIsFrozen) {
    PursuitScene s;
    s.orb.transform().setPosition({30, 0, 0});
    SceneObject& projectile = s.enemyObject({0, 0, 0});
    s.t.add<efollow>(projectile);
    s.t.frames(10, kStep);
    const Vec3 before = projectile.transform().position();
    ObjectRef freeze = s.raise(tags::FreezeGame);
    // Ten frames would carry it a full unit if the freeze were ignored.
    s.t.frames(10, kStep);
    EXPECT_EQ(projectile.transform().position(), before);
    s.t.world().destroy(freeze);
    s.t.frames(2, kStep);
    EXPECT_GT(projectile.transform().position().x, before.x);
}

// Adds a shooter to the pursuit scene. Its place differs from the origin, so a bullet spawned at a
// default position would be noticed.
struct ShooterScene : PursuitScene {
    ShooterScene() {
        SceneObject& o = t.object("Monster");
        o.transform().setPosition({-2, 1, 0});
        monster = &t.add<Monster>(o, [&](Monster& m) { m.bullet = objectTemplate("Bullet", "fx.Bullet"); });
    }
    std::size_t shots() { return t.world().count("fx.Bullet"); }
    Monster* monster = nullptr;
};

TEST(Monster, FiresAtTheNextFrameThenEveryThreeSecondsFromItsOwnPlace) {
    ShooterScene s;
    s.t.frame(kStep);  // start step
    EXPECT_EQ(s.shots(), 0u);
    EXPECT_EQ(s.monster->fireRate, 3.0f);
    s.t.frame(kStep);
    EXPECT_EQ(s.shots(), 1u);
    EXPECT_EQ(s.t.world().find("fx.Bullet")->transform().position(), Vec3(-2, 1, 0));
    // The first shot came at 0.04 s, so the next is due at 3.04 s. This stops at 3.02 s, and two
    // more frames go past the mark.
    s.t.seconds(2.98, kStep);
    EXPECT_EQ(s.shots(), 1u);
    s.t.seconds(0.04, kStep);
    EXPECT_EQ(s.shots(), 2u);
}

TEST(Monster, HoldsFireWhileTheGameIsFrozenAndFiresADueShotAtOnceAfter) {
    ShooterScene s;
    ObjectRef freeze = s.raise(tags::FreezeGame);
    // Longer than the 3 s between shots, so a shot is overdue when the freeze ends. A single one
    // follows, with no others to catch up.
    s.t.seconds(5, kStep);
    EXPECT_EQ(s.shots(), 0u);
    s.t.world().destroy(freeze);
    s.t.frames(2, kStep);
    EXPECT_EQ(s.shots(), 1u);
}

TEST(MothershipMVT, MovesAtItsSceneSpeedInTheFirstStepThenAt15AndStandsWhileFrozen) {
    PursuitScene s;
    // So far off that the boss can't arrive during the test, and the distance covered depends on
    // the speed alone.
    s.orb.transform().setPosition({100, 0, 0});
    MothershipMVT& boss = s.mothership({0, 0, 0}, 50);
    s.t.frame(kStep);
    // The first step covers 50 * 0.02 = 1 unit. The second adds only 1.5 * 0.02 = 0.03, so the
    // scene's speed is replaced during the first step, after the move.
    EXPECT_NEAR(boss.transform().position().x, 50 * kStep, 1e-4f);
    s.t.frame(kStep);
    EXPECT_NEAR(boss.transform().position().x, (50 + 1.5f) * kStep, 1e-4f);
    ObjectRef freeze = s.raise(tags::FreezeGame);
    s.t.frame(kStep);  // moves with the speed the last step left, then stops
    const float stopped = boss.transform().position().x;
    s.t.frames(5, kStep);
    EXPECT_EQ(boss.transform().position().x, stopped);
    // The enemy freeze is raised before the game freeze is removed, so the boss goes straight from
    // one to the other and its moving on can be due to nothing but the change of signal.
    s.raise(tags::EnemiesFrozen);
    s.t.world().destroy(freeze);
    s.t.frames(3, kStep);
    EXPECT_GT(boss.transform().position().x, stopped) << "the enemy freeze does not halt it";
}

TEST(MothershipMVT, RammedWhileTheEnemiesAreFrozenItIsBeatenAndTheEndingLoads4SecondsLater) {
    PursuitScene s;
    MothershipMVT& boss = s.mothership({4, 3, 0});
    s.raise(tags::EnemiesFrozen);
    s.t.frame(kStep);
    // The enemy freeze turns this contact round: the mothership is the one beaten, and FreezeGame
    // must not appear.
    s.touchOrb(boss.object());
    EXPECT_TRUE(s.t.gameServices().achievements().count("BattleSuperPilot"));
    EXPECT_EQ(boss.ExplosionSource2->playCount(), 1);
    EXPECT_EQ(s.t.world().count("fx.Explosionfire"), 1u);
    EXPECT_EQ(boss.speed, 0.0f);
    EXPECT_FALSE(s.t.world().exists(tags::FreezeGame));
    s.t.frame(kStep);
    EXPECT_NE(s.camera.transform().localPosition(), Vec3(0)) << "the camera shakes";
    // With the frame before it this makes 3.92 s since the touch, still short of 4 s. The last 0.1
    // s carries the game past it.
    s.t.seconds(3.9, kStep);
    EXPECT_EQ(s.t.world().name(), "");
    s.t.seconds(0.1, kStep);
    EXPECT_EQ(s.t.world().name(), "finalscene");
}

TEST(MothershipMVT, TouchedWithoutTheEnemyFreezeItWinsEvenAgainstABoostedOrb) {
    PursuitScene s;
    MothershipMVT& boss = s.mothership({4, 3, 0});
    // Unlike EnemyMovement, which a boosted orb knocks away, the mothership pays no regard to
    // Boost; only the enemy freeze decides who wins this contact.
    s.raise(tags::Boost);
    s.t.frame(kStep);
    s.touchOrb(boss.object());
    EXPECT_TRUE(s.t.world().exists(tags::FreezeGame));
    EXPECT_EQ(boss.speed, 0.0f);
    EXPECT_TRUE(s.t.gameServices().achievements().empty());
    s.t.seconds(0.4, kStep);
    EXPECT_TRUE(s.frozen());
    EXPECT_TRUE(s.imageGO.activeSelf());
}

// A won battle stays won: once "battleWon" holds, a reached orb loses nothing, and a loss
// already on its way when the battle was won never freezes the game.
TEST(EnemyPursuers, OnceTheBattleIsWonTheyLoseNothingAndAPendingLossNeverFreezes) {
    PursuitScene s;
    EnemyMovement& hunter = s.chaser({3, 3, 0}, 10);
    MothershipMVT& boss = s.mothership({-3, 0, 0});
    s.t.frame(kStep);
    s.touchOrb(hunter.object());  // on its way: 0.4 s to the freeze
    ASSERT_TRUE(s.t.world().exists(tags::FreezeGame));
    // The win is signalled inside the 0.4 s wait. The pending call must look at it when it comes
    // due, since checking only at the contact would let this loss through.
    s.raise(tags::BattleWon);
    s.t.seconds(0.5, kStep);
    EXPECT_FALSE(s.frozen());
    EXPECT_FALSE(s.imageGO.activeSelf());

    // The first contact had already shown this object and the win does not hide it. It is put away
    // by hand so that a new loss would be seen.
    s.freezePlayer.setActive(false);
    // The two classes are brought to their common base, so that one loop can touch the orb with
    // both.
    for (Component* pursuer : {static_cast<Component*>(&hunter), static_cast<Component*>(&boss)}) {
        SCOPED_TRACE(pursuer->object().name() + " " + std::string(pursuer->object().tag()));
        s.touchOrb(pursuer->object());
        EXPECT_FALSE(s.t.world().exists(tags::FreezeGame));
        // Waits past the 0.4 s again, because a loss started by this contact would freeze the game
        // only after that delay.
        s.t.seconds(0.5, kStep);
        EXPECT_FALSE(s.frozen());
        EXPECT_FALSE(s.imageGO.activeSelf());
    }
    // In the lost and the beaten outcomes the mothership's speed drops to 0, so a speed above it
    // shows that neither of them took place.
    EXPECT_GT(boss.speed, 0.0f) << "a harmless mothership chases on";
}

}  // namespace
}  // namespace orbivore
