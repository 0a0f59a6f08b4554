// The two Battle eaters, the ordinary levels' BattleEat4Levels and the final level's
// battleeat: what they share and each row of their table of differences, driven through
// contacts and frames as the engine runs them.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "arena/catalogue.h"
#include "battle/battle_eat_4_levels.h"
#include "battle/battleeat.h"
#include "support/object_templates.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::objectTemplate;
using testing::TestEngine;

// Frames of 1/50 s: one physics step each, and waits end on exact frames.
constexpr float kStep = 0.02f;

// Chooses which eater class a BattleScene builds. Tests that loop over kTwins run the same steps
// on both and state the differences as comparisons with one value.
enum class Twin { Levels, Final };
constexpr std::array<Twin, 2> kTwins{Twin::Levels, Twin::Final};
// Used in SCOPED_TRACE, so that a failure inside a loop tells which class it came from.
const char* nameOf(Twin twin) {
    return twin == Twin::Levels ? "BattleEat4Levels" : "battleeat";
}

// A Battle scene with every reference of one twin set, the signal objects tagged as the
// scene must tag them, and the scenes a battle loads. Most objects are placed shown, to
// prove the start step hides them.
class BattleScene {
public:
    // Builds everything before the first frame, so a test can still change the scale, the clock or
    // the marker's effect before start() runs the start step. An empty levelMarker places no
    // marker object.
    explicit BattleScene(Twin twin, std::string_view levelMarker = "") {
        // Empty scenes are enough: a load shows itself by the world's name, which is "" until one
        // of these takes over.
        for (const char* scene : {"level2", "level3", "level4", "level5", "finalscene"})
            t.library().add(scene, [](engine::World&) {});
        if (!levelMarker.empty()) t.object("LevelMarker", std::string(levelMarker));
        SceneObject& cameraObject = t.object("Main Camera");
        shake = ComponentRef<CameraShake>(cameraObject.ref(), &t.add<CameraShake>(cameraObject));
        SceneObject& orbObject = t.object("Orb", std::string(tags::Player));
        orb = orbObject.ref();
        // The sound source sits on the orb itself, where the eater is added next. The start tests
        // check that tickSource ends up pointing to this very component.
        tick = &t.add<SoundSource>(orbObject);
        // Exactly one of levels and final is set here and the other stays null. score() and the
        // tests that ask for s.final rely on that.
        if (twin == Twin::Levels)
            levels = &t.add<BattleEat4Levels>(orbObject, [&](BattleEat4Levels& e) {
                setShared(e);
                // The tag makes this panel a signal: once it is active, a search for EnemiesFrozen
                // finds it. It is placed shown, so if the start step failed to hide it, the
                // enemies would count as frozen from the beginning.
                e.Freeze = panel("Freeze", tags::EnemiesFrozen);
                e.GOsoundDebris = panel("GOsoundDebris");
                // Placed hidden, the opposite of what is expected after the start step, so finding
                // it shown proves that the eater did it.
                e.pausebutton = panel("pausebutton", tags::Untagged, false);
            });
        else
            final = &t.add<battleeat>(orbObject, [&](battleeat& e) {
                setShared(e);
                // Differs from Increase and Increase2, so the resulting scale tells which growth
                // was applied: 1.3 + 0.3 = 1.6 for an alien.
                e.IncreaseAlien = 0.3f;
                e.redtext = panel("redtext");
                // Carries the same tag as Freeze in the other twin, so showing this field also
                // freezes the enemies.
                e.redField = panel("redField", tags::EnemiesFrozen);
                e.redBoxGoal = panel("redBoxGoal", tags::Untagged, false);
                e.FinalBattleScore = panel("FinalBattleScore", tags::Untagged, false);
                // Carries the Boost tag and must begin hidden; an active one would make the orb
                // boosted and change the outcome of nearly every contact.
                e.bluetext = panel("bluetext", tags::Boost, false);
                e.blueField = panel("blueField", tags::Untagged, false);
                e.PauseBtn = panel("PauseBtn", tags::Untagged, false);
            });
    }

    // Must come before the contacts: this one frame runs the start step and also brings the orb's
    // scale up to the minimum of 1.3 that the growth checks build on.
    void start() { t.frame(kStep); }
    SceneObject& pickup(std::string_view tag) { return t.object("pickup", std::string(tag)); }
    // Hands the contact straight to the world, so the two objects need not overlap. The effects
    // that don't wait on a timer can be checked right after it, with no frame in between.
    void touch(SceneObject& other) { t.world().deliverContacts2D({{orb, other.ref()}}); }
    void touch(std::string_view tag) { touch(pickup(tag)); }
    // Each turn places a new pickup, because an eaten one is deactivated. No frame runs, so
    // however many are eaten, no game time passes.
    void eatPointFood(int times) {
        for (int i = 0; i < times; ++i)
            touch(tags::Food2);
    }
    // Places an active object with the tag, which is all a signal is. The returned reference lets
    // a test destroy it and so end the signal.
    ObjectRef raise(std::string_view tag) { return t.object("signal", std::string(tag)).ref(); }

    float scaleX() const { return orb->transform().localScale().x; }
    std::int32_t score() const { return levels ? levels->Score : final->Score; }
    std::string scoreLabel() { return object("Letters")->component<TextLabel>()->text; }
    // The effect templates are tagged "fx." plus their name, so spawned copies are counted by tag,
    // as in "fx.Spark".
    std::size_t copies(const std::string& effect) { return t.world().count("fx." + effect); }
    // Throws for a name that the chosen twin was not given, so a test can't mistake a missing
    // object for a hidden one.
    ObjectRef object(std::string_view name) { return named_.at(std::string(name)); }
    bool shown(std::string_view name) { return object(name).isActive(); }
    bool frozen() { return t.clock().timeScale() == 0; }

    // Declared first because members are built in this order, and everything after it refers to
    // objects that live in this engine.
    TestEngine t{3};
    ObjectRef orb;
    SoundSource* tick = nullptr;
    ComponentRef<CameraShake> shake;
    BattleEat4Levels* levels = nullptr;
    battleeat* final = nullptr;

private:
    // A template, since the two eaters are set up through fields of the same names and the code
    // asks for no common base class. A field renamed in only one of them stops this from
    // compiling.
    template <class Eater>
    void setShared(Eater& e) {
        SceneObject& letters = t.object("Letters");
        named_["Letters"] = letters.ref();
        e.Letters = ComponentRef<TextLabel>(letters.ref(), &t.add<TextLabel>(letters));
        // The three growth steps are all different: from the minimum scale of 1.3, Increase gives
        // 1.5 and Increase2 gives 1.4.
        e.Increase = 0.2f;
        e.Increase2 = 0.1f;
        e.Spark = objectTemplate("Spark", "fx.Spark");
        e.GameOverSpark = objectTemplate("GameOverSpark", "fx.GameOverSpark");
        // Tagged as the game freeze, so while this panel is active a search for FreezeGame finds
        // it. The start step has to hide it before play.
        e.FreezePlayer = panel("FreezePlayer", tags::FreezeGame);
        e.ShokWave = objectTemplate("ShokWave", "fx.ShokWave");
        e.SuperDestroy = panel("SuperDestroy", tags::SuperDestroy);
        e.cameraShake = shake;
        e.YouLostControl = panel("YouLostControl");
        e.ShakyText = panel("ShakyText");
        e.ImageGO = panel("ImageGO");
        e.TripleMenu = panel("TripleMenu");
    }
    // Records the object under its name, which is how shown() and object() find it later. By
    // default it is untagged and active.
    ObjectRef panel(const std::string& name, std::string_view tag = tags::Untagged, bool active = true) {
        ObjectRef made = t.object(name, std::string(tag), active).ref();
        named_[name] = made;
        return made;
    }

    std::map<std::string, ObjectRef> named_;
};

TEST(BattleEaters, TheOrdinaryLevelsStartAtFullSpeedWithTheirOwnObjectsHidden) {
    BattleScene s(Twin::Levels);
    // A value other than 1 shows whether the start step sets the time scale; the final level's
    // test uses the same half speed and expects it to stay.
    s.t.clock().setTimeScale(0.5f);
    s.start();
    EXPECT_FLOAT_EQ(s.t.clock().timeScale(), 1.0f);
    for (const char* hidden : {"Freeze", "SuperDestroy", "YouLostControl", "ShakyText", "ImageGO",
                               "TripleMenu", "FreezePlayer", "GOsoundDebris"})
        EXPECT_FALSE(s.shown(hidden)) << hidden;
    EXPECT_TRUE(s.shown("pausebutton"));
    EXPECT_EQ(s.levels->tickSource.get(), s.tick);
}

TEST(BattleEaters, TheFinalLevelStartsWithItsGoalShownAndLeavesTheTimeScale) {
    BattleScene s(Twin::Final);
    s.t.clock().setTimeScale(0.5f);
    s.start();
    EXPECT_FLOAT_EQ(s.t.clock().timeScale(), 0.5f);
    for (const char* hidden : {"redtext", "redField", "SuperDestroy", "YouLostControl", "ShakyText",
                               "ImageGO", "FreezePlayer", "TripleMenu"})
        EXPECT_FALSE(s.shown(hidden)) << hidden;
    // These three were placed hidden, so the start step must have shown them.
    for (const char* shown : {"redBoxGoal", "FinalBattleScore", "PauseBtn"})
        EXPECT_TRUE(s.shown(shown)) << shown;
    EXPECT_EQ(s.final->tickSource.get(), s.tick);
}

TEST(BattleEaters, PointFoodScoresTenGrowsAndSparksWithTheTick) {
    for (Twin twin : kTwins) {
        SCOPED_TRACE(nameOf(twin));
        BattleScene s(twin);
        s.start();
        SceneObject& food = s.pickup(tags::Food2);
        s.touch(food);
        EXPECT_EQ(s.score(), 10);
        EXPECT_EQ(s.scoreLabel(), "SCORE: 10");
        EXPECT_FALSE(food.activeSelf());
        // The first frame lifted the orb to 1.3, and 1.3 + 0.1 = 1.4. Growth by Increase would
        // have given 1.5.
        EXPECT_FLOAT_EQ(s.scaleX(), 1.4f) << "grown by Increase2 from the smallest scale";
        EXPECT_EQ(s.copies("Spark"), 1u);
        EXPECT_EQ(s.tick->playCount(), 1);
    }
}

// One level's row. Each point food scores 10, so the counts 16, 17, 18 and 19 stand for 160, 170,
// 180 and 190 points.
struct Threshold {
    std::string_view marker;
    int pointFoods;  // to reach the level's score
    const char* next;
};

TEST(BattleEaters, EachLevelMarkerLoadsTheNextLevelAtOnceWhenItsScoreIsReached) {
    for (const Threshold& level :
         {Threshold{tags::Level1, 16, "level2"}, Threshold{tags::Level2, 17, "level3"},
          Threshold{tags::Level3, 18, "level4"}, Threshold{tags::Level4, 19, "level5"}}) {
        SCOPED_TRACE(std::string(level.marker));
        BattleScene s(Twin::Levels, level.marker);
        s.start();
        // Stops ten points short, for example at 150 of 160, and then lets a frame pass so that a
        // load asked for too early would show in the world's name.
        s.eatPointFood(level.pointFoods - 1);
        s.t.frame(kStep);
        EXPECT_EQ(s.t.world().name(), "") << "one point food short: the level goes on";
        s.eatPointFood(1);
        s.t.frame(kStep);
        EXPECT_EQ(s.t.world().name(), level.next);
    }
}

TEST(BattleEaters, AScoreWithoutALevelMarkerOnlyCounts) {
    BattleScene s(Twin::Levels);
    s.start();
    // 250 points are beyond all four level scores, so only the absent marker can explain that no
    // scene loads.
    s.eatPointFood(25);
    s.t.frame(kStep);
    EXPECT_EQ(s.score(), 250);
    EXPECT_EQ(s.t.world().name(), "");
}

TEST(BattleEaters, FoodWhileBoostedIsLeftInTheOrdinaryLevelsAndEatenWithoutGrowthInTheFinal) {
    for (Twin twin : kTwins) {
        SCOPED_TRACE(nameOf(twin));
        BattleScene s(twin);
        s.start();
        SceneObject& plain = s.pickup(tags::Food);
        // The unboosted bite comes first as a control: it grows the orb from 1.3 to 1.5, and that
        // scale must then hold in both twins once the orb is boosted.
        s.touch(plain);
        EXPECT_FALSE(plain.activeSelf());
        EXPECT_FLOAT_EQ(s.scaleX(), 1.5f);
        s.raise(tags::Boost);
        SceneObject& boosted = s.pickup(tags::Food);
        s.touch(boosted);
        // Still active means left lying. The scale can't tell the twins apart here, since neither
        // grows, so the difference lies in the pickup alone.
        EXPECT_EQ(boosted.activeSelf(), twin == Twin::Levels);
        EXPECT_FLOAT_EQ(s.scaleX(), 1.5f);
    }
}

TEST(BattleEaters, OnlyTheOrdinaryLevelsEatOrangeAndOnlyTheFinalEatsAliens) {
    for (Twin twin : kTwins) {
        SCOPED_TRACE(nameOf(twin));
        BattleScene s(twin);
        s.start();
        SceneObject& orange = s.pickup(tags::Orange);
        s.touch(orange);
        EXPECT_EQ(orange.activeSelf(), twin == Twin::Final);
        // Eating the orange shows the Freeze panel, whose tag is what this search finds. In the
        // final level the red field has the same tag but is still hidden.
        EXPECT_EQ(s.t.world().exists(tags::EnemiesFrozen), twin == Twin::Levels);
        SceneObject& alien = s.pickup(tags::Alien);
        s.touch(alien);
        EXPECT_EQ(alien.activeSelf(), twin == Twin::Levels);
        // The orange adds nothing to the scale in either twin. The alien adds 0.3 in the final
        // level, and the ordinary levels stay at the minimum of 1.3.
        EXPECT_FLOAT_EQ(s.scaleX(), twin == Twin::Final ? 1.6f : 1.3f);
    }
}

TEST(BattleEaters, TheFirstDebrisHitWarnsAndShakesAndBoostedHitsDoNotCount) {
    for (Twin twin : kTwins) {
        SCOPED_TRACE(nameOf(twin));
        BattleScene s(twin);
        s.start();
        // The boosted hit comes first. If it were counted, the next hit would be the second one
        // and would lose the round instead of only warning.
        ObjectRef boost = s.raise(tags::Boost);
        s.touch(tags::Debris);
        EXPECT_FALSE(s.shown("YouLostControl"));
        s.t.world().destroy(boost);
        s.t.frame(kStep);
        s.touch(tags::Debris);
        EXPECT_TRUE(s.shown("YouLostControl"));
        EXPECT_TRUE(s.shown("ShakyText"));
        // A warning is not a loss: the FreezePlayer panel, which carries this tag, must still be
        // hidden.
        EXPECT_FALSE(s.t.world().exists(tags::FreezeGame));
        // The camera is moved in a frame step, so its offset can be seen only after one has run.
        s.t.frame(kStep);
        EXPECT_NE(s.t.world().findByName("Main Camera")->transform().localPosition(), Vec3(0))
            << "the camera trembles";
    }
}

TEST(BattleEaters, TheOrdinaryLevelsLoseTheSecondDebrisHitWithAnExplosionAndFreezeLater) {
    BattleScene s(Twin::Levels);
    s.start();
    s.touch(tags::Debris);
    s.touch(tags::Debris);
    EXPECT_TRUE(s.shown("GOsoundDebris"));
    EXPECT_TRUE(s.shown("FreezePlayer"));
    EXPECT_EQ(s.copies("GameOverSpark"), 1u);
    EXPECT_FALSE(s.shown("YouLostControl"));
    EXPECT_FALSE(s.shown("ShakyText"));
    // The loss comes in two stages: the panels and the explosion at once, the stop of game time
    // later. Time has to keep running for the wait to end.
    EXPECT_FALSE(s.frozen());
    s.t.seconds(0.3, kStep);
    EXPECT_TRUE(s.shown("ImageGO"));
    EXPECT_TRUE(s.frozen());
}

TEST(BattleEaters, TheFinalLevelLosesTheSecondDebrisHitAtOnceWithoutAnExplosion) {
    BattleScene s(Twin::Final);
    s.start();
    s.touch(tags::Debris);
    s.touch(tags::Debris);
    // No frame has run since the second hit, so the final level stops the time within the contact
    // itself, while the ordinary levels wait.
    EXPECT_TRUE(s.frozen());
    EXPECT_TRUE(s.shown("FreezePlayer"));
    EXPECT_TRUE(s.shown("ImageGO"));
    EXPECT_FALSE(s.shown("YouLostControl"));
    EXPECT_EQ(s.copies("GameOverSpark"), 0u);
}

TEST(BattleEaters, APlanetLosesTheRoundUnlessTheOrbIsBoostedOrTheEnemiesAreFrozen) {
    struct Case {
        const char* name;
        std::string_view signal;
        bool loses;
    };
    for (Twin twin : kTwins)
        for (const Case& c : {Case{"unprotected", "", true}, Case{"boosted", tags::Boost, false},
                              Case{"enemies frozen", tags::EnemiesFrozen, false}}) {
            SCOPED_TRACE(std::string(nameOf(twin)) + ", " + c.name);
            BattleScene s(twin);
            s.start();
            // The unprotected case has an empty tag and raises nothing.
            if (!c.signal.empty()) s.raise(c.signal);
            s.touch(tags::Planet);
            // The FreezePlayer panel and the spark answer at once, so they are checked before any
            // time passes; the freeze and the image are checked after the wait.
            EXPECT_EQ(s.shown("FreezePlayer"), c.loses);
            EXPECT_EQ(s.copies("GameOverSpark"), c.loses ? 1u : 0u);
            // 29 frames of 0.02 s end just short of the 0.6 s wait, and the 30th reaches it.
            // Protected cases run through the same frames to prove that no late freeze comes.
            s.t.seconds(0.58, kStep);
            EXPECT_FALSE(s.frozen()) << "the freeze follows 0.6 s later";
            s.t.seconds(0.02, kStep);
            EXPECT_EQ(s.frozen(), c.loses);
            EXPECT_EQ(s.shown("ImageGO"), c.loses);
        }
}

TEST(BattleEaters, AnEnemyExplodesAtTheUnboostedOrbAndTheEaterLeavesTheOutcomeToIt) {
    for (Twin twin : kTwins) {
        SCOPED_TRACE(nameOf(twin));
        BattleScene s(twin);
        s.start();
        SceneObject& enemy = s.pickup(tags::Enemy);
        s.touch(enemy);
        EXPECT_EQ(s.copies("GameOverSpark"), 1u);
        // The enemy stays active and the FreezePlayer panel stays hidden: for this contact the
        // eater spawns the spark and does nothing to end the round.
        EXPECT_TRUE(enemy.activeSelf());
        EXPECT_FALSE(s.shown("FreezePlayer"));
        s.raise(tags::Boost);
        s.touch(enemy);
        // Still the one copy from the first touch, so the boosted touch added none.
        EXPECT_EQ(s.copies("GameOverSpark"), 1u);
    }
}

TEST(BattleEaters, ASuperOrbClearsTheDebrisFor3SecondsInTheLevelsAnd2InTheFinal) {
    for (Twin twin : kTwins) {
        SCOPED_TRACE(nameOf(twin));
        BattleScene s(twin);
        s.start();
        s.touch(tags::SuperOrb);
        EXPECT_EQ(s.copies("ShokWave"), 1u);
        const double wave = twin == Twin::Levels ? 3 : 2;
        // For the ordinary levels the first debris arrives at 2.9 s and is gone by 2.92 s. The
        // second arrives at 3.12 s, after the wave, and stays. In the final level the same steps
        // fall at 1.9, 1.92 and 2.12 s.
        s.t.seconds(wave - 0.1, kStep);
        s.pickup(tags::Debris);
        s.t.frame(kStep);
        EXPECT_EQ(s.t.world().count(tags::Debris), 0u) << "debris arriving during the wave goes too";
        s.t.seconds(0.2, kStep);
        s.pickup(tags::Debris);
        s.t.frame(kStep);
        EXPECT_EQ(s.t.world().count(tags::Debris), 1u);
    }
}

TEST(BattleEaters, TheBoostPickupSparksOnlyInTheOrdinaryLevelsAndTicksInBoth) {
    for (Twin twin : kTwins) {
        SCOPED_TRACE(nameOf(twin));
        BattleScene s(twin);
        s.start();
        s.touch(tags::Food3);
        // The tick is checked for both twins, so the missing spark in the final level can't be put
        // down to a pickup that was ignored.
        EXPECT_EQ(s.copies("Spark"), twin == Twin::Levels ? 1u : 0u);
        EXPECT_EQ(s.tick->playCount(), 1);
    }
}

TEST(BattleEaters, AtTimeUpTheMenuShowsAndTheWarningsAndEachTwinsOwnObjectHideEveryFrame) {
    for (Twin twin : kTwins) {
        SCOPED_TRACE(nameOf(twin));
        BattleScene s(twin);
        s.start();
        // One hit brings up the warning, so that there is something for the time-up step to hide.
        s.touch(tags::Debris);
        // The final twin's bluetext was placed hidden. Without turning it on here, finding it
        // hidden afterwards would prove nothing.
        if (s.final) s.final->bluetext.setActive(true);
        s.raise(tags::TimesUp);
        s.t.frame(kStep);
        EXPECT_TRUE(s.shown("TripleMenu"));
        EXPECT_FALSE(s.shown("YouLostControl"));
        EXPECT_FALSE(s.shown(twin == Twin::Levels ? "pausebutton" : "bluetext"));
        // Hiding the menu by hand and finding it back one frame later shows that the work is
        // repeated each frame and not done once.
        s.object("TripleMenu").setActive(false);
        s.t.frame(kStep);
        EXPECT_TRUE(s.shown("TripleMenu"));
    }
}

TEST(BattleEaters, TheScaleIsClampedPerAxisAtEveryFrameStep) {
    for (Twin twin : kTwins) {
        SCOPED_TRACE(nameOf(twin));
        BattleScene s(twin);
        // One axis below the range, one above it and one inside: 0.5 rises to 1.3, 12 falls to 10
        // and 3 is kept.
        s.orb->transform().setLocalScale({0.5f, 12, 3});
        s.start();
        EXPECT_EQ(s.orb->transform().localScale(), Vec3(1.3f, 10, 3));
    }
}

// The final level: the red field and the mothership.

class RedField : public ::testing::Test {
protected:
    // 20 point foods make the 200 points that open the red field under the Level5 marker. They are
    // eaten without a frame, so each test begins with the full limit still ahead.
    void SetUp() override {
        s.start();
        s.eatPointFood(20);
    }
    BattleScene s{Twin::Final, tags::Level5};
};

TEST_F(RedField, OpensAt200PointsAndHidesTheGoalTheBoostAndThePauseButton) {
    for (const char* shown : {"redtext", "redField"})
        EXPECT_TRUE(s.shown(shown)) << shown;
    // FinalBattleScore, redBoxGoal and PauseBtn were shown by the start step, so hiding them is
    // new work done when the field opens.
    for (const char* hidden : {"FinalBattleScore", "redBoxGoal", "bluetext", "blueField", "PauseBtn"})
        EXPECT_FALSE(s.shown(hidden)) << hidden;
    EXPECT_TRUE(s.t.world().exists(tags::EnemiesFrozen)) << "the red field carries the enemy freeze";
}

TEST_F(RedField, RunningOutAfter17SecondsLosesTheRound) {
    // 849 frames of 0.02 s leave the limit one frame short; the next one completes 17 s.
    s.t.seconds(16.98, kStep);
    EXPECT_FALSE(s.frozen());
    s.t.seconds(0.02, kStep);
    EXPECT_TRUE(s.frozen());
    EXPECT_TRUE(s.shown("FreezePlayer"));
    EXPECT_TRUE(s.shown("ImageGO"));
    EXPECT_FALSE(s.shown("redtext"));
    EXPECT_FALSE(s.shown("redField"));
}

TEST_F(RedField, RammingTheMothershipInTimeWinsForGoodEvenWhenTheLimitRunsOut) {
    // 15 s is inside the limit of 17 s, and the 3 s after the touch carry the game to 18 s, past
    // the moment when the loss would have come.
    s.t.seconds(15, kStep);
    SceneObject& mothership = s.pickup(tags::Mothership);
    s.touch(mothership);
    EXPECT_FALSE(s.shown("redtext"));
    EXPECT_EQ(s.copies("GameOverSpark"), 1u) << "the unboosted orb still takes the blast";
    s.t.seconds(3, kStep);
    EXPECT_FALSE(s.frozen()) << "a won battle stays won";
    EXPECT_FALSE(s.shown("FreezePlayer"));
    EXPECT_FALSE(s.shown("ImageGO"));
    // Two unboosted debris hits are what loses the final level in the earlier debris test, so here
    // only the win can hold the loss back.
    s.touch(tags::Debris);
    s.touch(tags::Debris);
    EXPECT_FALSE(s.frozen()) << "not even debris takes the win away";
    EXPECT_FALSE(s.shown("FreezePlayer"));
}

TEST_F(RedField, EveryFurtherPointFoodStartsAnotherLimitAndTheEarliestDecides) {
    // The extra food at 5 s starts a limit that would end at 22 s. The check comes at 5 + 12 = 17
    // s, so it passes only if the first limit was neither replaced nor extended.
    s.t.seconds(5, kStep);
    s.eatPointFood(1);
    s.t.seconds(12, kStep);
    EXPECT_TRUE(s.frozen());
}

TEST(BattleEaters, TheMothershipTouchedBeforeTheRedFieldExplodesAtTheOrbButWinsNothing) {
    BattleScene s(Twin::Final, tags::Level5);
    s.start();
    s.touch(tags::Mothership);
    EXPECT_EQ(s.copies("GameOverSpark"), 1u);
    // The 200 points come after the touch. If that early touch were remembered as a win, the limit
    // would not freeze the game 17 s later.
    s.eatPointFood(20);
    s.t.seconds(17, kStep);
    EXPECT_TRUE(s.frozen()) << "the red field's limit still applies";
}

TEST(BattleEaters, WithoutTheFifthMarkerTheFinalEaterOnlyCounts) {
    BattleScene s(Twin::Final);
    s.start();
    // 220 points are over the 200 that open the red field, so the score alone must not open it.
    s.eatPointFood(22);
    EXPECT_EQ(s.score(), 220);
    EXPECT_FALSE(s.shown("redField"));
    EXPECT_TRUE(s.shown("PauseBtn"));
}

}  // namespace
}  // namespace orbivore
