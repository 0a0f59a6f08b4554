// The battle spawners: rhythm, silence while the round is over or frozen, the cap, where
// copies land, and the limited life of tagged groups.

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "arena/catalogue.h"
#include "battle/battle_spawn.h"
#include "battle/new_alien_spawn.h"
#include "battle/register_battle.h"
#include "battle/spawnlifetime2.h"
#include "support/object_templates.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::objectTemplate;
using testing::TestEngine;

// Quarter-second frames keep game time exact, so boundaries can be checked to the frame.
constexpr float kStep = 0.25f;
// The two tags that silence a spawner while an object carrying one is active; the tests repeat
// their steps for each.
constexpr std::array<std::string_view, 2> kSilencingSignals{tags::FreezeGame, tags::TimesUp};

// A playing field and a food template shared by both spawners. The engine is declared first,
// because the field is created in it as the members are built in order.
struct SpawnerScene {
    TestEngine t;
    SceneObject& grille = t.field({0, 0}, {10, 4});  // x in [-5, 5], y in [-2, 2]
    TemplateRef food = objectTemplate("Food", std::string(tags::Food2));

    // Counts by the template's tag, so no other object in these scenes may carry Food2.
    std::size_t copies() { return t.world().count(tags::Food2); }

    // Returns the component before any frame has run, so a test can still change its fields ahead
    // of the start step, as the one without a field does.
    BattleSpawn& battleSpawn(float rate, float speednew) {
        return t.add<BattleSpawn>(t.object("Spawner"), [&](BattleSpawn& s) {
            s.niceFood = food;
            s.Grille = grille.ref();
            s.Rate = rate;
            s.Speednew = speednew;
        });
    }
    NewAlienSpawn& alienSpawn(float speed, int cap) {
        return t.add<NewAlienSpawn>(t.object("AlienSpawner"), [&](NewAlienSpawn& s) {
            s.Food = food;
            s.Grille = grille.ref();
            s.Speed = speed;
            // The cap counts copies that came out, not intervals that passed.
            s.maxAlienCount = cap;
        });
    }
};

TEST(BattleSpawn, FirstCopyComesRateSecondsAfterStartThenOneEverySpeednewSeconds) {
    SpawnerScene s;
    s.battleSpawn(/*rate=*/5, /*speednew=*/2);
    s.t.frame(kStep);  // the start step registers the call
    const double started = s.t.clock().time();
    // The 48 checks run from 0 to 11.75 s after the start step. The cast drops the fraction:
    // nothing at 4.75 s, one copy at 5 s, two at 7 s, and 1 + 6 / 2 = 4 at 11 s.
    for (int i = 0; i < 48; ++i) {
        const double elapsed = s.t.clock().time() - started;
        const std::size_t expected = elapsed < 5 ? 0 : 1 + static_cast<std::size_t>((elapsed - 5) / 2);
        ASSERT_EQ(s.copies(), expected) << "after " << elapsed << " s";
        s.t.frame(kStep);
    }
}

TEST(BattleSpawn, StaysSilentWhileTheRoundIsOverOrFrozenAndResumesAtTheNextInterval) {
    for (std::string_view tag : kSilencingSignals) {
        SCOPED_TRACE(tag);
        SpawnerScene s;
        SceneObject& signal = s.t.object("Signal", std::string(tag), false);
        s.battleSpawn(/*rate=*/1, /*speednew=*/1);
        // The start step is at 0.25 s, so with a rate and an interval of 1 s the fifth frame, at
        // 1.25 s, brings the first copy.
        s.t.frames(5, kStep);
        ASSERT_EQ(s.copies(), 1u);
        signal.setActive(true);
        s.t.frames(12, kStep);
        EXPECT_EQ(s.copies(), 1u) << "three intervals passed in silence";
        signal.setActive(false);
        // The signal goes at 4.25 s and the next call is due at 5.25 s, four frames on. Just one
        // copy appears, so the silent intervals are not made up for.
        s.t.frames(4, kStep);
        EXPECT_EQ(s.copies(), 2u);
    }
}

TEST(BattleSpawn, CopiesLandInsideTheFieldAsItIsAtEachSpawnAtZeroDepth) {
    SpawnerScene s;
    s.battleSpawn(/*rate=*/0, /*speednew=*/0.01f);  // about 25 copies a frame
    s.t.frames(4, kStep);
    const std::size_t firstBatch = s.copies();
    // Makes sure the bounds below are tried on a good number of random places and not on a
    // handful.
    ASSERT_GE(firstBatch, 50u);
    // The field moves between the batches, so copies placed by bounds remembered from the start
    // would fall outside the second area.
    s.grille.transform().setPosition({20, 10, 0});  // x in [15, 25], y in [8, 12]
    s.t.frames(4, kStep);
    const std::vector<ObjectRef> all = s.t.world().findAll(tags::Food2);
    ASSERT_GT(all.size(), firstBatch);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Vec3 p = all[i]->transform().position();
        // Relies on findAll listing the copies in the order they were spawned: the first
        // firstBatch entries belong to the old place of the field, the rest to the new one.
        const Vec3 center = i < firstBatch ? Vec3(0, 0, 0) : Vec3(20, 10, 0);
        ASSERT_LE(std::abs(p.x - center.x), 5.0f) << "copy " << i;
        ASSERT_LE(std::abs(p.y - center.y), 2.0f) << "copy " << i;
        ASSERT_EQ(p.z, 0.0f) << "copy " << i;
    }
}

TEST(BattleSpawn, WithoutAFieldItSpawnsNothingAndSaysSoOnce) {
    SpawnerScene s;
    // The reference is cleared after the setup but before the first frame, so the spawner never
    // sees a field.
    s.battleSpawn(/*rate=*/0, /*speednew=*/1).Grille = ObjectRef{};
    s.t.frames(20, kStep);
    EXPECT_EQ(s.copies(), 0u);
    // 20 frames are 5 s, long enough for several calls to come due, yet the warning appears a
    // single time.
    EXPECT_EQ(s.t.log().count(LogLevel::Warning), 1);
    EXPECT_TRUE(s.t.log().contains("Grille"));
}

TEST(NewAlienSpawn, SpawnsAtOnceThenSkipsSilentIntervalsWithoutCountingThemUpToTheCap) {
    for (std::string_view tag : kSilencingSignals) {
        SCOPED_TRACE(tag);
        SpawnerScene s;
        SceneObject& signal = s.t.object("Signal", std::string(tag), false);
        NewAlienSpawn& spawner = s.alienSpawn(/*speed=*/1, /*cap=*/3);
        s.t.frame(kStep);
        ASSERT_EQ(s.copies(), 1u) << "the first copy comes without waiting";
        signal.setActive(true);
        // The 3 s hold three due calls. Neither the copies nor AlienCount may move, or silence
        // would use up part of the cap.
        s.t.frames(12, kStep);
        EXPECT_EQ(s.copies(), 1u);
        EXPECT_EQ(spawner.AlienCount, 1);
        signal.setActive(false);
        s.t.frames(4, kStep);
        EXPECT_EQ(s.copies(), 2u);
        // 10 s would be room for ten more copies at this speed, but the cap of 3 leaves just one.
        s.t.frames(40, kStep);
        EXPECT_EQ(s.copies(), 3u);
        EXPECT_EQ(spawner.AlienCount, 3);
        // Reaching the cap ends the repeating call itself, so nothing is left pending that could
        // spawn later.
        EXPECT_FALSE(spawner.callPending("Generate")) << "finished for the rest of the scene";
    }
}

TEST(NewAlienSpawn, ACapOfOneOrLessLetsExactlyOneCopyOut) {
    for (int cap : {1, 0, -2}) {
        SCOPED_TRACE(cap);
        SpawnerScene s;
        // Even 0 and -2 let the first copy out, so the cap takes effect only after a spawn. Twenty
        // frames at one copy each 0.5 s would otherwise give about ten.
        s.alienSpawn(/*speed=*/0.5f, cap);
        s.t.frames(20, kStep);
        EXPECT_EQ(s.copies(), 1u);
    }
}

TEST(spawnlifetime2, DestroysWhatCarriesTheTagAtItsStartAfterTimeToLiveAndNothingElse) {
    TestEngine t;
    const std::string alien(tags::Alien);
    ObjectRef first = t.object("First", alien).ref();
    ObjectRef second = t.object("Second", alien).ref();
    ObjectRef hidden = t.object("Hidden", alien, false).ref();
    t.add<spawnlifetime2>(t.object("Lifetime"), [&](spawnlifetime2& l) {
        l.TimeToLive = 2;
        l.Tag = alien;
    });
    t.frame(kStep);  // start step
    // Both changes come after the start step at 0.25 s, so by the time the life ends all four
    // objects are active and tagged alike. Only the set found at the start step decides who goes.
    ObjectRef late = t.object("Late", alien).ref();
    hidden.setActive(true);
    // Seven frames reach 2 s; the life ends at 0.25 + 2 = 2.25 s, one frame later. An ObjectRef
    // tests false once its object is destroyed.
    t.frames(7, kStep);
    ASSERT_TRUE(first) << "not before TimeToLive";
    t.frame(kStep);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    t.frames(20, kStep);
    EXPECT_TRUE(late) << "arrived after the start step";
    EXPECT_TRUE(hidden) << "was hidden at the start step";
}

TEST(spawnlifetime2, OnARepeatedlySpawnedTemplateEachObjectGoesAtItsEarliestRequest) {
    TestEngine t;
    // The blueprint below looks the component up by its name, so the registration has to come
    // first.
    registerBattleComponents(t.engine().registry());
    const TemplateRef alienTemplate = objectTemplate(
        "Alien", std::string(tags::Alien),
        {testing::componentBlueprint(t.engine().registry(), "spawnlifetime2",
                                     {{"TimeToLive", 3.0}, {"Tag", std::string(tags::Alien)}})});
    // Each copy brings its own spawnlifetime2, and each start step asks for all objects with the
    // tag at that moment. The second copy's request therefore names the first as well, but the
    // first copy's own request is earlier.
    ObjectRef first = t.world().spawn(alienTemplate, {0, 0, 0});
    t.frame(kStep);  // its start at 0.25 s: destroy it at 3.25 s
    t.frames(4, kStep);
    ObjectRef second = t.world().spawn(alienTemplate, {1, 0, 0});
    t.frame(kStep);  // its start at 1.5 s: destroy both at 4.5 s
    // Six frames from 1.5 s reach 3 s, one frame before the first request falls due.
    t.frames(6, kStep);
    ASSERT_TRUE(first);
    t.frame(kStep);  // 3.25 s
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    t.frames(4, kStep);  // 4.25 s
    ASSERT_TRUE(second);
    t.frame(kStep);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace orbivore
