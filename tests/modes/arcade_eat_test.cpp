// The Relax-mode eater: clearing the debris field while boosted, the asteroid counter, the
// 500-point bonus, food and the score trap, the record, losses and the end of the round,
// driven through contacts and frames as the engine runs them.

#include "modes/arcade_eat.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arena/catalogue.h"
#include "arena/movenew.h"
#include "battle/random_debris_new.h"
#include "engine/online/offline_game_services.h"
#include "modes/countdown3.h"
#include "support/object_templates.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::objectTemplate;
using testing::TestEngine;

// A template whose copies carry `tag`, so tests count them by tag.
TemplateRef effectTemplate(const std::string& name) {
    // The prefix is the one copies() puts in front of its argument, so a test asks for "Spark" and
    // gets the count of objects tagged fx.Spark.
    return objectTemplate(name, "fx." + name);
}

// A Relax scene with every reference of the eater set and the signal objects tagged as the
// scene must tag them. Most are placed shown, to prove the start step hides them.
// `beforeEater` adds what the orb carries ahead of the eater.
struct RelaxScene {
    explicit RelaxScene(const std::function<void(TestEngine&, SceneObject& orb)>& beforeEater = {}) {
        SceneObject& cameraObject = t.object("Main Camera");
        shake = &t.add<CameraShake>(cameraObject);
        SceneObject& orbObject = t.object("Orb", std::string(tags::Player));
        orb = orbObject.ref();
        tick = &t.add<SoundSource>(orbObject);
        // Has to run before the eater is added: the field test hands in a mover whose start step
        // freezes time, and the eater's start step must come after it to let time run again.
        if (beforeEater) beforeEater(t, orbObject);
        eater = &t.add<arcadeeat>(orbObject, [&](arcadeeat& e) {
            // The scoring tag and Food2 are the same here, so one contact both scores and sparks.
            // A test that wants the two apart sets another Tag before begin().
            e.Tag = std::string(tags::Food2);
            e.Letters = label("Letters");
            e.Increase = 0.1f;
            e.IncreaseAlien = 0.05f;
            e.resetBtn = panel("resetBtn");
            e.BestScore = label("BestScore");
            // The label starts with a text that says 30, so a round of twenty rocks that later
            // reads 20 shows that the eater has written it.
            e.AsteroidsLeft = label("AsteroidsLeft", "ASTEROIDS LEFT: 30");
            e.newHighscoreAnim = panel("newHighscoreAnim");
            e.newHighscore2 = panel("newHighscore2");
            e.warning = panel("warning");
            e.Spark = effectTemplate("Spark");
            e.ohno = panel("ohno");
            // Placed hidden, like Asteroidleft below, because the start step is expected to show
            // these two.
            e.pausebutton = panel("pausebutton", "Untagged", false);
            e.cameraShake = ComponentRef<CameraShake>(cameraObject.ref(), shake);
            e.YouLostControl = panel("YouLostControl");
            e.ShakyText = panel("ShakyText");
            e.ImageGO = panel("ImageGO");
            e.Explosionfire = effectTemplate("Explosionfire");
            e.TripleMenu = panel("TripleMenu");
            e.plus100Pts = panel("plus100Pts", tags::Plus100Pts, false);  // the start step leaves it
            e.RelaxTimer = panel("RelaxTimer");
            e.Asteroidleft = panel("Asteroidleft", "Untagged", false);
            e.GameOverSpark = effectTemplate("GameOverSpark");
            // The tag is how a loss is seen from outside: exists(tags::FreezeGame) is false while
            // this panel is hidden and turns true when the eater shows it.
            e.FreezePlayer = panel("FreezePlayer", tags::FreezeGame);
            e.ResetTable = panel("ResetTable");
            e.AllDebrisGone = panel("AllDebrisGone", tags::AllDebrisGone);
            e.fiveHdrdpts = panel("fiveHdrdpts");
            e.Halfleft = panel("Halfleft");
        });
    }

    // Rocks that stay where they are and never shatter.
    void placeRocks(int count) {
        for (int i = 0; i < count; ++i)
            t.object("rock", std::string(tags::Debris));
    }
    // Roaming rocks that shatter when the boosted orb rams them.
    std::vector<ObjectRef> placeRoamingRocks(int count) {
        std::vector<ObjectRef> rocks;
        for (int i = 0; i < count; ++i) {
            SceneObject& rock = t.object("roaming rock", std::string(tags::Debris));
            t.add<RandomDebrisNew>(rock,
                                   [&](RandomDebrisNew& r) { r.SparkRock = effectTemplate("SparkRock"); });
            rocks.push_back(rock.ref());
        }
        return rocks;
    }
    // The start step, then a frame more: a field that does not grow from one frame step to
    // the next counts as laid. By default twenty rocks, so neither the hint nor the bonus.
    void begin(int rocks = 20) {
        placeRocks(rocks);
        // The rocks are placed before these frames, so both frame steps see the same count and the
        // field is taken as laid by the second.
        t.frames(2);
    }

    ComponentRef<TextLabel> label(const std::string& name, std::string text = "") {
        SceneObject& o = t.object(name);
        return ComponentRef<TextLabel>(o.ref(), &t.add<TextLabel>(o, [&](TextLabel& l) { l.text = text; }));
    }
    ObjectRef panel(const std::string& name, std::string_view tag = "Untagged", bool active = true) {
        return t.object(name, std::string(tag), active).ref();
    }
    SceneObject& pickup(std::string_view tag) { return t.object("pickup", std::string(tag)); }
    void touch(std::string_view tag) { touch(pickup(tag)); }
    // The orb is named first in the pair, so the eater hears of the contact before the rock does.
    // The counter tests are written for that order.
    void touch(SceneObject& other) { t.world().deliverContacts2D({{orb, other.ref()}}); }
    void touch(const ObjectRef& other) { t.world().deliverContacts2D({{orb, other}}); }
    // Each turn places a new pickup, since an eaten one is hidden. No frame runs in between, so
    // the points come from the contact itself: 90 turns make 900.
    void eatFood2(int times) {
        for (int i = 0; i < times; ++i)
            touch(tags::Food2);
    }
    // The boost is an object with this tag in the world and not a flag on the eater. It stays once
    // placed, so the contacts that follow in the test are boosted ones.
    SceneObject& boost() { return t.object("blue", std::string(tags::Boost)); }
    // Credits 100 points by showing plus100Pts and running a frame. The eater notices this in its
    // frame step and not through a contact, so without the frame the score would stay as it was. A
    // further frame does not credit the same showing again.
    void rewardBonus() {
        eater->plus100Pts.setActive(true);
        t.frame();
    }

    std::string scoreLabel() const { return eater->Letters->text; }
    std::string recordLabel() const { return eater->BestScore->text; }
    std::string counterLabel() const { return eater->AsteroidsLeft->text; }
    std::size_t copies(const std::string& effect) { return t.world().count("fx." + effect); }
    const std::set<std::string>& achievements() { return t.gameServices().achievements(); }

    TestEngine t;
    ObjectRef orb;
    arcadeeat* eater = nullptr;
    SoundSource* tick = nullptr;
    CameraShake* shake = nullptr;
};

// Inheriting the scene gives each test a fresh engine and lets the test bodies use its helpers
// directly. Protected is enough, because TEST_F derives its own class from this one.
class RelaxRound : public ::testing::Test, protected RelaxScene {};

TEST_F(RelaxRound, TheStartStepLetsTimeRunHidesTheRoundStateAndShowsTheStoredRecordWithoutMark) {
    // The record and the time scale are set before begin(), because the start step is what reads
    // the one and changes the other. A scale of 0 shows that the step itself puts it back to 1.
    t.prefs().setInt(prefkeys::RelaxRecord, 640);
    t.clock().setTimeScale(0);
    begin();
    EXPECT_FLOAT_EQ(t.clock().timeScale(), 1.0f);
    for (const ObjectRef& hidden :
         {eater->TripleMenu, eater->resetBtn, eater->newHighscoreAnim, eater->newHighscore2, eater->warning,
          eater->ohno, eater->YouLostControl, eater->ShakyText, eater->ImageGO, eater->FreezePlayer,
          eater->ResetTable, eater->AllDebrisGone, eater->fiveHdrdpts, eater->Halfleft})
        EXPECT_FALSE(hidden.isActive()) << hidden->name();
    EXPECT_TRUE(eater->pausebutton.isActive());
    EXPECT_TRUE(eater->Asteroidleft.isActive());
    EXPECT_EQ(recordLabel(), "640");
    // The scene does not set tickSource; the eater finds the SoundSource on its own orb.
    EXPECT_EQ(eater->tickSource.get(), tick);
    EXPECT_EQ(eater->Score, 0);
}

TEST_F(RelaxRound, TheScoringTagScoresGrowsAndSetsTheRecordAndAsFood2AlsoSparksAndTicks) {
    begin();
    SceneObject& food = pickup(tags::Food2);
    touch(food);
    EXPECT_EQ(eater->Score, 10);
    EXPECT_EQ(scoreLabel(), "SCORE: 10");
    EXPECT_FALSE(food.activeSelf());
    // After begin() the orb stands at its lower limit of 1.3, and Increase adds 0.1.
    EXPECT_FLOAT_EQ(orb->transform().localScale().x, 1.3f + 0.1f);
    EXPECT_EQ(copies("Spark"), 1u);
    EXPECT_EQ(tick->playCount(), 1);
    // The mark stands for a record set in this round; a stored record is shown without it.
    EXPECT_EQ(recordLabel(), "10!");
    EXPECT_TRUE(eater->newHighscoreAnim.isActive());
    EXPECT_TRUE(eater->newHighscore2.isActive());
    EXPECT_EQ(t.prefs().getInt(prefkeys::RelaxRecord, 0), 10);
    EXPECT_EQ(t.gameServices().bestScores().at("RelaxHighScore"), 10);
}

TEST_F(RelaxRound, AnotherScoringTagScoresWhileFood2OnlySparksAndTicks) {
    eater->Tag = "food7";
    begin();
    touch("food7");
    EXPECT_EQ(eater->Score, 10);
    EXPECT_EQ(copies("Spark"), 0u);
    // Food2 is not the scoring tag in this round, so it gives no points and stays in place. The
    // spark and the tick depend on the Food2 tag alone.
    SceneObject& food2 = pickup(tags::Food2);
    touch(food2);
    EXPECT_EQ(eater->Score, 10);
    EXPECT_TRUE(food2.activeSelf());
    EXPECT_EQ(copies("Spark"), 1u);
    EXPECT_EQ(tick->playCount(), 1);
}

TEST_F(RelaxRound, TheScoreTrapEmptiesTheScoreAndLeavesTheRecord) {
    begin();
    // Ninety pieces at 10 points make the 900 that the record has to keep once the trap has
    // emptied the score.
    eatFood2(90);
    SceneObject& trap = pickup(tags::Food6Bleu);
    touch(trap);
    EXPECT_EQ(eater->Score, 0);
    EXPECT_EQ(scoreLabel(), "SCORE: 0");
    EXPECT_FALSE(trap.activeSelf());
    EXPECT_TRUE(eater->ohno.isActive());
    EXPECT_EQ(copies("Spark"), 91u) << "ninety from eating, one from the trap";
    EXPECT_EQ(recordLabel(), "900!");
    EXPECT_EQ(t.prefs().getInt(prefkeys::RelaxRecord, 0), 900);
    // Scoring starts again from 0, and a score of 10 does not touch the record of 900 or its mark.
    eatFood2(1);
    EXPECT_EQ(scoreLabel(), "SCORE: 10");
    EXPECT_EQ(recordLabel(), "900!");
}

// The three counts are played in the order of their fields, and the two flags say which
// achievements the round must end with. A piece of food is worth 10 points and a bonus 100.
struct AchievementCase {
    const char* name;
    int foodBefore;  // food2 eaten before the bonuses
    int rewards;     // rewarded bonuses of 100
    int foodAfter;
    bool veryGood;  // RelaxVERYGOODPilot
    bool best;      // RelaxBestPilotoftheUniverse
};

// Only a scoring contact that lands on exactly 1300 or 2000 unlocks; a bonus that reaches
// the score does not.
TEST_F(RelaxRound, TheAchievementsUnlockOnlyWhenEatingLandsOnTheirExactScore) {
    // In the third row 125 pieces and a bonus make 1350 and the last piece 1360, so no contact
    // lands on 1300. In the last row eating passes through 1300 and unlocks the first achievement,
    // but the step from 1900 to 2000 is a bonus and unlocks nothing.
    const AchievementCase cases[] = {
        {"eating to 1300", 130, 0, 0, true, false},
        {"a bonus to 1300", 120, 1, 0, false, false},
        {"eating past 1300 after a bonus", 125, 1, 1, false, false},
        {"eating to 2000", 200, 0, 0, true, true},
        {"a bonus to 2000", 190, 1, 0, true, false},
    };
    for (const AchievementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a scene of its own, since the score and the unlocked achievements would
        // otherwise carry over to the next. The fixture's own scene is not used here.
        RelaxScene round;
        round.begin();
        round.eatFood2(c.foodBefore);
        for (int i = 0; i < c.rewards; ++i)
            round.rewardBonus();
        round.eatFood2(c.foodAfter);
        EXPECT_EQ(round.achievements().count("RelaxVERYGOODPilot"), c.veryGood ? 1u : 0u);
        EXPECT_EQ(round.achievements().count("RelaxBestPilotoftheUniverse"), c.best ? 1u : 0u);
    }
}

TEST_F(RelaxRound, TheRewardedBonusIsCreditedOnceAndMarksOnlyTheRecordMarker) {
    begin();
    rewardBonus();
    EXPECT_EQ(eater->Score, 100);
    EXPECT_EQ(scoreLabel(), "SCORE: 100");
    EXPECT_EQ(recordLabel(), "100!");
    EXPECT_TRUE(eater->newHighscore2.isActive());
    EXPECT_FALSE(eater->newHighscoreAnim.isActive()) << "the eating effect belongs to eating";
    t.frame();
    EXPECT_EQ(eater->Score, 100);
}

TEST_F(RelaxRound, FoodIsEatenEitherWayButGrowsTheOrbOnlyWithoutTheBoost) {
    begin();
    // This tag grows the orb by IncreaseAlien, so 1.3 becomes 1.35. It is not the scoring tag, and
    // the score stays at 0 to the end.
    touch(tags::Food);
    EXPECT_FLOAT_EQ(orb->transform().localScale().x, 1.35f);
    boost();
    SceneObject& food = pickup(tags::Food);
    touch(food);
    EXPECT_FALSE(food.activeSelf());
    EXPECT_FLOAT_EQ(orb->transform().localScale().x, 1.35f);
    EXPECT_EQ(eater->Score, 0);
}

TEST_F(RelaxRound, TheFirstUnboostedRockWarnsAndShakesAndTheSecondLosesTheRound) {
    begin();
    // No boost has been placed, so this contact counts as a hit. The first one only warns;
    // CollisionCount has to reach 2 for the round to be lost.
    touch(tags::Debris);
    EXPECT_NEAR(shake->transform().localPosition().x, 0, 0.3f + 1e-6f) << "the shake has begun";
    EXPECT_TRUE(eater->YouLostControl.isActive());
    EXPECT_TRUE(eater->ShakyText.isActive());
    EXPECT_FALSE(t.world().exists(tags::FreezeGame));
    EXPECT_EQ(counterLabel(), "ASTEROIDS LEFT: 20") << "a hit is no ram";

    touch(tags::Debris);
    EXPECT_EQ(eater->CollisionCount, 2);
    EXPECT_TRUE(t.world().exists(tags::FreezeGame));
    EXPECT_EQ(copies("GameOverSpark"), 1u);
    EXPECT_FALSE(eater->YouLostControl.isActive());
    EXPECT_FALSE(eater->ShakyText.isActive());
    t.seconds(0.35);
    EXPECT_TRUE(eater->ImageGO.isActive()) << "the game-over image follows 0.3 s later";
}

TEST_F(RelaxRound, TooBigPast7LosesTheRoundAndTheScaleIsClampedPerAxis) {
    begin();
    // One axis lies below the lower limit of 1.3, one above the upper limit of 10 and one between
    // them, so each outcome of the clamp is seen once. The clamped scale has a magnitude of about
    // 10.28, the root of 1.69 + 100 + 4, which is still too big.
    orb->transform().setLocalScale({0.2f, 12, 2});
    t.frame();
    EXPECT_EQ(orb->transform().localScale(), Vec3(1.3f, 10, 2));
    EXPECT_TRUE(eater->warning.isActive());
    EXPECT_TRUE(t.world().exists(tags::FreezeGame)) << "magnitude above 10";
    EXPECT_EQ(copies("Explosionfire"), 1u);
}

// The counter shows the rocks actually in play, written after each boosted ram once the
// rammed rock has gone: with the eater's side of the contact delivered first, the rock is
// still there while the eater hears of it.
TEST_F(RelaxRound, TheCounterFollowsTheRocksLeftAsARoamingFieldOfThirtyIsRammedAway) {
    const std::vector<ObjectRef> rocks = placeRoamingRocks(30);
    // Adds no rocks of its own, so the thirty roaming ones are the whole field.
    begin(0);
    EXPECT_EQ(counterLabel(), "ASTEROIDS LEFT: 30") << "written once the field is laid";
    boost();
    for (std::size_t i = 0; i < rocks.size(); ++i) {
        touch(rocks[i]);
        EXPECT_FALSE(rocks[i].isActive()) << "the rock shattered";
        t.frame();
        // The index is unsigned but stops at 29, so the expected count runs from 29 down to 0
        // without wrapping.
        EXPECT_EQ(counterLabel(), "ASTEROIDS LEFT: " + std::to_string(29 - i));
    }
    EXPECT_EQ(eater->AsteroidsCount, 0);
    EXPECT_EQ(eater->CollisionCount, 0) << "boosted rams do no harm";
}

TEST_F(RelaxRound, AFieldOf31ClearedByRamsEndsAt0AndTheBonusComesOnce) {
    const std::vector<ObjectRef> rocks = placeRoamingRocks(31);
    begin(0);
    boost();
    // All 31 are rammed before a frame runs, so the count drops to 0 without a stop at the
    // half-cleared mark. The one frame that follows has to bring the zero, the hint and the bonus
    // together.
    for (const ObjectRef& rock : rocks)
        touch(rock);
    t.frame();
    EXPECT_EQ(counterLabel(), "ASTEROIDS LEFT: 0");
    EXPECT_EQ(eater->Score, 500);
    EXPECT_TRUE(eater->fiveHdrdpts.isActive());
    EXPECT_TRUE(eater->Halfleft.isActive());
    EXPECT_EQ(recordLabel(), "500!");
    EXPECT_TRUE(eater->newHighscore2.isActive());
    EXPECT_FALSE(eater->newHighscoreAnim.isActive());
    t.frames(3);
    EXPECT_FALSE(eater->AllDebrisGone) << "the signal object is gone, so the bonus is given once";
    EXPECT_EQ(eater->Score, 500);
    EXPECT_EQ(counterLabel(), "ASTEROIDS LEFT: 0");
}

TEST_F(RelaxRound, ARockThatDoesNotShatterCountsOnceHoweverOftenItIsRammed) {
    begin(16);
    boost();
    // A plain object without RandomDebrisNew, so nothing makes it shatter. It brings the field
    // from 16 to 17 rocks; taking one off for each ram would leave 14 and bring up the hint.
    SceneObject& stubborn = pickup(tags::Debris);
    for (int i = 0; i < 3; ++i) {
        touch(stubborn);
        t.frame();
    }
    EXPECT_TRUE(stubborn.activeSelf());
    EXPECT_EQ(counterLabel(), "ASTEROIDS LEFT: 17");
    EXPECT_FALSE(eater->Halfleft.isActive());
}

TEST_F(RelaxRound, TheHalfClearedHintWaitsForAnAdOfferAndStaysOnceShown) {
    const std::vector<ObjectRef> rocks = placeRoamingRocks(17);
    begin(0);
    boost();
    // Placed before the rams bring the field from 17 to 15, so the hint is held back from the
    // first moment it could appear.
    SceneObject& offer = t.object("offer", std::string(tags::Interstitial));
    touch(rocks[0]);
    touch(rocks[1]);
    t.frame();
    EXPECT_FALSE(eater->Halfleft.isActive()) << "15 left, but an ad offer is on screen";
    offer.setActive(false);
    t.frame();
    EXPECT_TRUE(eater->Halfleft.isActive());
    // Two more rocks bring the field back to 17, a count that does not call up the hint, so what
    // is still on screen is the earlier showing.
    t.object("late rock", std::string(tags::Debris));
    t.object("later rock", std::string(tags::Debris));
    t.frame();
    EXPECT_TRUE(eater->Halfleft.isActive()) << "nothing hides it again";
}

struct FieldLayingCase {
    const char* name;
    float countdownSeconds;  // 0: no countdown, play runs at once
};

// The mover lays its field in the timed-call phase, after the frame steps, a few rocks a
// frame; judged too early, the eater would find none and give the 500 points at once, or
// find a handful and show the half-cleared hint.
TEST(RelaxField, ARoundNeverStartsWithTheBonusOrTheHintWhileTheMoverLaysTheField) {
    const FieldLayingCase cases[] = {{"play at once", 0}, {"behind a start countdown", 1}};
    for (const FieldLayingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The mover first: its start step freezes time and the eater's lets it run; a
        // countdown after both freezes it again.
        RelaxScene round([](TestEngine& t, SceneObject& orb) {
            SceneObject& field = t.field({0, 0}, {60, 40});
            t.add<Movenew>(orb, [&](Movenew& m) {
                m.Grille = field.ref();
                m.Debris = objectTemplate("Debris", std::string(tags::Debris));
                // Forty rocks are well above the hint's limit, so a hint or a bonus inside the
                // loop could only come from judging a field that is not finished.
                m.maxDebrisCount = 40;
            });
        });
        if (c.countdownSeconds > 0)
            round.t.add<countdown3>(round.t.object("Countdown"),
                                    [&](countdown3& d) { d.timez = c.countdownSeconds; });
        for (int frame = 0; frame < 120; ++frame) {
            round.t.frame();
            // Checked after each frame, because points or a hint given while the field is being
            // laid are the point of the test. ASSERT stops at the first bad frame instead of
            // repeating the failure for the rest of the 120.
            ASSERT_EQ(round.eater->Score, 0) << "frame " << frame;
            ASSERT_FALSE(round.eater->fiveHdrdpts.isActive()) << "frame " << frame;
            ASSERT_FALSE(round.eater->Halfleft.isActive()) << "frame " << frame;
            ASSERT_FALSE(round.t.world().exists(tags::AllDebrisGone)) << "frame " << frame;
        }
        // Confirms that the field was laid within the loop. Without this the checks above could
        // pass on a round in which time stayed frozen.
        EXPECT_EQ(round.t.world().count(tags::Debris), 40u);
        EXPECT_EQ(round.counterLabel(), "ASTEROIDS LEFT: 40");
    }
}

TEST_F(RelaxRound, ASceneWithNoDebrisAtAllIsClearedOnceGameTimeHasRun) {
    // begin(0) would run both frames at once, and the test has to look between them. One count of
    // zero proves nothing; the second equal count makes the field laid and therefore cleared.
    t.frame();
    EXPECT_EQ(eater->Score, 0) << "the first frame step cannot know the field is laid";
    t.frame();
    EXPECT_EQ(eater->Score, 500);
    EXPECT_TRUE(eater->fiveHdrdpts.isActive());
    EXPECT_TRUE(eater->Halfleft.isActive());
}

TEST_F(RelaxRound, WhenTheRoundIsOverThePlayInterfaceGivesWayToTheMenuOnceNoAdOfferHoldsItBack) {
    begin();
    // This offer has another tag than the one in the hint test: InterTimer holds back the menu
    // here, Interstitial held back the hint there.
    SceneObject& offer = t.object("offer", std::string(tags::InterTimer));
    // The eater reads the end of the round from an object with this tag, so placing one ends the
    // round without playing it out.
    t.object("round over", std::string(tags::TimesUp));
    t.frames(2);
    for (const ObjectRef& hidden :
         {eater->warning, eater->pausebutton, eater->Asteroidleft, eater->RelaxTimer, eater->TripleMenu})
        EXPECT_FALSE(hidden.isActive()) << hidden->name();
    EXPECT_TRUE(eater->ImageGO.isActive());
    EXPECT_TRUE(eater->resetBtn.isActive());
    offer.setActive(false);
    t.frame();
    EXPECT_TRUE(eater->TripleMenu.isActive());
}

TEST_F(RelaxRound, TheResetButtonsAskDeleteTheRecordOrKeepIt) {
    t.prefs().setInt(prefkeys::RelaxRecord, 90);
    begin();
    t.object("round over", std::string(tags::TimesUp));
    t.frame();
    // Reset2 opens the question, Reset3 closes it and keeps the record, and Reset deletes the
    // record. No frame runs between these calls, so each handler has to switch the panels itself.
    eater->Reset2();
    EXPECT_FALSE(eater->TripleMenu.isActive());
    EXPECT_TRUE(eater->ResetTable.isActive());
    eater->Reset3();
    EXPECT_FALSE(eater->ResetTable.isActive());
    EXPECT_EQ(t.prefs().getInt(prefkeys::RelaxRecord, 0), 90);

    eater->Reset2();
    eater->Reset();
    // Asks for the key, because getInt with a default of 0 could not tell a deleted record from
    // one stored as 0.
    EXPECT_FALSE(t.prefs().hasKey(prefkeys::RelaxRecord));
    EXPECT_EQ(recordLabel(), "0");
    EXPECT_FALSE(eater->newHighscore2.isActive());
    EXPECT_FALSE(eater->ResetTable.isActive());
    EXPECT_TRUE(eater->TripleMenu.isActive());
}

TEST(arcadeeat, AnOrbWithoutSoundSourceTagOrLabelsStillPlaysAndSaysWhatToSet) {
    // Uses a plain engine, since RelaxScene would set every reference that has to be unset here.
    TestEngine bare;
    SceneObject& orbObject = bare.object("Orb", std::string(tags::Player));
    arcadeeat& lonely = bare.add<arcadeeat>(orbObject);
    // One rock keeps the field from counting as cleared, which would add 500 points and break the
    // score check below.
    bare.object("rock", std::string(tags::Debris));
    bare.frames(2);
    SceneObject& trap = bare.object("trap", std::string(tags::Food6Bleu));
    // The trap writes the score label and shows ohno, and neither is set, so this contact leads
    // the eater through its unset references.
    bare.world().deliverContacts2D({{orbObject.ref(), trap.ref()}});
    bare.frames(2);
    EXPECT_EQ(lonely.Score, 0);
    EXPECT_TRUE(bare.log().contains("arcadeeat: the orb has no SoundSource"));
    EXPECT_TRUE(bare.log().contains("arcadeeat: Letters or BestScore is not set"));
    EXPECT_TRUE(bare.log().contains("arcadeeat: Tag is not set"));
}

}  // namespace
}  // namespace orbivore
