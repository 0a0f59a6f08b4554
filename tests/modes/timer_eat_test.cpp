// The Timer-mode eater: score, record, milestones, bonus time, losses and the end of the
// round, driven through contacts and frames as the engine runs them.

#include "modes/timer_eat.h"

#include <gtest/gtest.h>

#include "arena/catalogue.h"
#include "engine/online/offline_game_services.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// A template whose copies carry `tag`, so tests count them by tag.
TemplateRef effectTemplate(const std::string& name) {
    auto effect = std::make_shared<ObjectTemplate>();
    effect->name = name;
    NodeBlueprint root;
    root.name = name;
    // copies() counts by this same "fx." prefix, so the two must change together; otherwise the
    // counts read 0 and the checks for an absent effect pass for the wrong reason.
    root.tag = "fx." + name;
    effect->nodes = {root};
    return effect;
}

// A Timer scene with every reference of the eater set and the signal objects tagged as the
// scene must tag them. Most are placed shown, to prove the start step hides them.
class TimerRound : public ::testing::Test {
protected:
    // Sets every reference but runs no frame. The eater's start step waits for start(), so a test
    // can still store a record or clear a reference before the eater reads them.
    TimerRound() {
        SceneObject& cameraObject = t.object("Main Camera");
        // Placed away from the origin so that a shake is visible: it moves the camera to within
        // 0.3 of x = 0, which a camera left at x = 7 could not satisfy.
        cameraObject.transform().setLocalPosition({7, 7, -10});
        shake = &t.add<CameraShake>(cameraObject);
        SceneObject& orbObject = t.object("Orb", std::string(tags::Player));
        orbObject.transform().setPosition({2, 3, 0});
        orb = orbObject.ref();
        tick = &t.add<SoundSource>(orbObject);
        eater = &t.add<TimerEat>(orbObject, [&](TimerEat& e) {
            e.Letters = label("Letters");
            e.Increase = 0.1f;
            e.IncreaseAlien = 0.05f;
            e.VetraScore = label("VetraScore");
            e.newHighscore = panel("newHighscore");
            e.newHighscore2 = panel("newHighscore2");
            e.hola = panel("hola", tags::BonusTime);
            e.hola2 = panel("hola2", tags::BonusTime2);
            e.warning = panel("warning");
            e.Spark = effectTemplate("Spark");
            e.GameOverSpark = effectTemplate("GameOverSpark");
            e.FreezePlayer = panel("FreezePlayer", tags::FreezeGame);
            e.LookFOR = panel("LookFOR");
            e.LookFOR2 = panel("LookFOR2");
            // Placed hidden, the reverse of most panels, because the start step must show it.
            e.pausebutton = panel("pausebutton", "Untagged", false);
            e.SuperDestroy = panel("SuperDestroy", tags::SuperDestroy);
            e.ShokWave = effectTemplate("ShokWave");
            e.cameraShake = ComponentRef<CameraShake>(cameraObject.ref(), shake);
            e.YouLostControl = panel("YouLostControl");
            e.ShakyText = panel("ShakyText");
            e.ImageGO = panel("ImageGO");
            e.Explosionfire = effectTemplate("Explosionfire");
            e.TripleMenu = panel("TripleMenu");
            e.plus100Pts = panel("plus100Pts", tags::Plus100Pts, false);  // the start step leaves it
            e.ResetTable = panel("ResetTable");
            e.SpawnerBonusTime = panel("SpawnerBonusTime");
            e.SpawnerBonusTime2 = panel("SpawnerBonusTime2");
        });
    }

    // One frame runs the start step and the first frame step, which also brings the orb up to its
    // minimum scale of 1.3 per axis.
    void start() { t.frame(); }

    ComponentRef<TextLabel> label(const std::string& name) {
        SceneObject& o = t.object(name);
        return ComponentRef<TextLabel>(o.ref(), &t.add<TextLabel>(o));
    }
    ObjectRef panel(const std::string& name, std::string_view tag = "Untagged", bool active = true) {
        return t.object(name, std::string(tag), active).ref();
    }
    SceneObject& pickup(std::string_view tag) { return t.object("pickup", std::string(tag)); }
    void touch(std::string_view tag) { touch(pickup(tag)); }
    // Delivers the contact directly, without running a frame. Effects of the contact can be
    // checked at once, while anything decided in the frame step needs a t.frame() afterwards.
    void touch(SceneObject& other) { t.world().deliverContacts2D({{orb, other.ref()}}); }
    // Each contact gets a new pickup, because eating hides the old one. No frame runs in between,
    // so a long meal never meets the size check: 62 bites at 0.1 each would take the orb from 1.3
    // to about 7.5, far beyond the size that loses the round.
    void eatFood2(int times) {
        for (int i = 0; i < times; ++i)
            touch(tags::Food2);
    }
    // Raises the rewarded bonus and lets the eater credit it.
    void rewardBonus() {
        // The eater reads this object as a signal: the next frame step adds 100 points and hides
        // it again.
        eater->plus100Pts.setActive(true);
        t.frame();
    }
    void scaleOrb(float uniform) { orb->transform().setLocalScale(Vec3(uniform)); }

    std::string scoreLabel() const { return eater->Letters->text; }
    std::string recordLabel() const { return eater->VetraScore->text; }
    // Matches the root tag given by effectTemplate, so the result is the number of copies in the
    // world, not of calls made since the last check.
    std::size_t copies(const std::string& effect) { return t.world().count("fx." + effect); }
    const std::set<std::string>& achievements() { return t.gameServices().achievements(); }

    TestEngine t;
    ObjectRef orb;
    TimerEat* eater = nullptr;
    SoundSource* tick = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(TimerRound, TheStartStepHidesTheRoundStateAndShowsTheStoredRecordWithoutMark) {
    // Must come before start(), since the start step is what puts the stored record on the label.
    t.prefs().setInt(prefkeys::TimerRecord, 320);
    start();
    for (const ObjectRef& hidden :
         {eater->TripleMenu, eater->newHighscore, eater->newHighscore2, eater->hola, eater->hola2,
          eater->warning, eater->LookFOR, eater->LookFOR2, eater->SuperDestroy, eater->YouLostControl,
          eater->ShakyText, eater->ImageGO, eater->FreezePlayer, eater->ResetTable, eater->SpawnerBonusTime,
          eater->SpawnerBonusTime2})
        EXPECT_FALSE(hidden.isActive()) << hidden->name();
    EXPECT_TRUE(eater->pausebutton.isActive());
    EXPECT_EQ(recordLabel(), "320");
    // The fixture never sets tickSource; the eater finds the SoundSource on its own orb.
    EXPECT_EQ(eater->tickSource.get(), tick);
}

TEST_F(TimerRound, EatingFood2ScoresGrowsSparksTicksAndSetsTheFirstRecord) {
    start();
    SceneObject& food = pickup(tags::Food2);
    touch(food);
    EXPECT_EQ(eater->Kelmo, 10);
    EXPECT_EQ(scoreLabel(), "SCORE: 10");
    EXPECT_FALSE(food.activeSelf());
    // The first frame has already clamped the orb to 1.3, and one Food2 adds Increase, 0.1, giving
    // 1.4.
    EXPECT_FLOAT_EQ(orb->transform().localScale().x, 1.3f + 0.1f);
    EXPECT_EQ(copies("Spark"), 1u);
    EXPECT_EQ(tick->playCount(), 1);
    // The exclamation mark tells a record set in this round from one loaded from the store, which
    // is shown as the bare number.
    EXPECT_EQ(recordLabel(), "10!");
    EXPECT_TRUE(eater->newHighscore.isActive());
    EXPECT_TRUE(eater->newHighscore2.isActive());
    // The record is stored and submitted during the contact itself; no frame has run since the
    // touch.
    EXPECT_EQ(t.prefs().getInt(prefkeys::TimerRecord, 0), 10);
    EXPECT_EQ(t.gameServices().bestScores().at("TimerHighScore"), 10);
}

TEST_F(TimerRound, TheRecordIsOnlyBeatenByAGreaterScoreAndPersistsInTheStore) {
    t.prefs().setInt(prefkeys::TimerRecord, 150);
    start();
    // 15 bites of 10 points make exactly 150, the stored record. The next bite makes 160 and is
    // the first to beat it.
    eatFood2(15);
    EXPECT_EQ(recordLabel(), "150") << "equal is not a new record";
    EXPECT_FALSE(eater->newHighscore2.isActive());
    eatFood2(1);
    EXPECT_EQ(recordLabel(), "160!");
    EXPECT_EQ(t.prefs().getInt(prefkeys::TimerRecord, 0), 160);
}

TEST_F(TimerRound, TheRewardedBonusIsCreditedOnceAndMarksOnlyTheRecordMarker) {
    start();
    rewardBonus();
    EXPECT_EQ(eater->Kelmo, 100);
    EXPECT_EQ(scoreLabel(), "SCORE: 100");
    EXPECT_EQ(recordLabel(), "100!");
    EXPECT_TRUE(eater->newHighscore2.isActive());
    EXPECT_FALSE(eater->newHighscore.isActive()) << "the eating effect belongs to eating";
    EXPECT_FALSE(eater->plus100Pts.isActive());
    // A second frame shows that hiding the signal stopped the credit; were it still shown, the
    // score would go to 200.
    t.frame();
    EXPECT_EQ(eater->Kelmo, 100);
}

// Milestones are exact scores reached by eating.
TEST_F(TimerRound, ABonusThatLandsBelowAMilestoneKeepsItAndOneThatJumpsPastSkipsIt) {
    start();
    eatFood2(4);
    rewardBonus();  // 40 -> 140
    // The fifth bite takes 140 to exactly 150, the score that opens the first spawner. The bonus
    // moved the score but did not pass the milestone.
    eatFood2(1);
    EXPECT_EQ(eater->Kelmo, 150);
    EXPECT_TRUE(eater->SpawnerBonusTime.isActive());
}

TEST_F(TimerRound, ABonusFrom100To200SkipsTheFirstSpawnerForTheRound) {
    start();
    eatFood2(10);
    rewardBonus();  // 100 -> 200
    // These bites run from 210 to 300, so no bite lands on 150. The bonus jumped over it, and a
    // score merely above the milestone does not open the spawner.
    eatFood2(10);
    EXPECT_EQ(eater->Kelmo, 300);
    EXPECT_FALSE(eater->SpawnerBonusTime.isActive());
}

TEST_F(TimerRound, MilestonesUnlockTheAchievementsAndOpenTheSpawners) {
    start();
    // 25 bites make 250 points, the next 15 make 400 and the last 20 make 600, so each group ends
    // on the milestone checked after it.
    eatFood2(25);
    EXPECT_TRUE(achievements().count("TimerGoodPilot"));
    EXPECT_TRUE(t.log().contains("Unlocked Good"));
    eatFood2(15);
    EXPECT_TRUE(achievements().count("TimerGreatPilot"));
    EXPECT_TRUE(eater->SpawnerBonusTime2.isActive());
    EXPECT_FALSE(achievements().count("TimerAMAZINGPilot"));
    eatFood2(20);
    EXPECT_TRUE(achievements().count("TimerAMAZINGPilot"));
    eatFood2(2);
    // The achievements are a set and cannot show a repeated unlock, so the log lines are counted
    // instead: one each at 600, 610 and 620.
    int amazing = 0;
    for (const auto& [level, line] : t.log().lines)
        if (line == "Unlocked AMAZING") {
            EXPECT_EQ(level, LogLevel::Warning);
            ++amazing;
        }
    EXPECT_EQ(amazing, 3) << "logged on every food2 from 600 on";
}

TEST_F(TimerRound, At400WithBonusTime1InPlayTheSecondSpawnerStaysHidden) {
    start();
    // Must be in play before the bite that reaches 400, because the eater looks for it at that
    // moment. It holds back the spawner only; the achievement is still unlocked.
    t.object("bonus item", std::string(tags::BonusTime1));
    eatFood2(40);
    EXPECT_TRUE(achievements().count("TimerGreatPilot"));
    EXPECT_TRUE(t.log().contains("Unlocked Great"));
    EXPECT_FALSE(eater->SpawnerBonusTime2.isActive());
}

TEST_F(TimerRound, FoodIsEatenEitherWayButGrowsTheOrbOnlyWithoutTheBoost) {
    start();
    touch(tags::Food);
    // Food adds IncreaseAlien, 0.05, to the clamped 1.3, and gives no points.
    EXPECT_FLOAT_EQ(orb->transform().localScale().x, 1.35f);
    // The boost is recognised by its tag anywhere in the world; nothing links this object to the
    // orb.
    t.object("blue", std::string(tags::Boost));
    SceneObject& food = pickup(tags::Food);
    touch(food);
    EXPECT_FALSE(food.activeSelf());
    EXPECT_FLOAT_EQ(orb->transform().localScale().x, 1.35f);
    EXPECT_EQ(eater->Kelmo, 0);
}

TEST_F(TimerRound, TheFirstDebrisHitWarnsAndShakesAndTheSecondLosesTheRound) {
    start();
    touch(tags::Debris);
    EXPECT_NEAR(shake->transform().localPosition().x, 0, 0.3f + 1e-6f) << "the shake has begun";
    EXPECT_TRUE(eater->YouLostControl.isActive());
    EXPECT_TRUE(eater->ShakyText.isActive());
    // The FreezePlayer panel carries this tag and is in the scene from the beginning, so exists()
    // tells whether it is shown, not whether it was created.
    EXPECT_FALSE(t.world().exists(tags::FreezeGame));

    touch(tags::Debris);
    EXPECT_EQ(eater->CollisionCount, 2);
    EXPECT_TRUE(t.world().exists(tags::FreezeGame));
    EXPECT_EQ(copies("GameOverSpark"), 1u);
    EXPECT_FALSE(eater->YouLostControl.isActive());
    EXPECT_FALSE(eater->ShakyText.isActive());
    EXPECT_FALSE(eater->ImageGO.isActive());
    // Runs slightly past the 0.3 s delay, so the check does not hang on the exact frame at which
    // the image appears.
    t.seconds(0.35);
    EXPECT_TRUE(eater->ImageGO.isActive()) << "the game-over image follows 0.3 s later";
}

TEST_F(TimerRound, DebrisHitsWhileBoostedDoNotCount) {
    start();
    t.object("blue", std::string(tags::Boost));
    // Two hits would lose the round without the boost, so an unchanged count of 0 shows that
    // neither was taken as a first warning.
    touch(tags::Debris);
    touch(tags::Debris);
    EXPECT_EQ(eater->CollisionCount, 0);
    EXPECT_FALSE(eater->YouLostControl.isActive());
    EXPECT_FALSE(t.world().exists(tags::FreezeGame));
}

TEST_F(TimerRound, ADebrisHitWithoutACameraShakeGoesOnAndSaysWhatToSet) {
    // Cleared before start(). The second hit must still reach the loss, which proves that a
    // missing shake does not cut the contact handling short.
    eater->cameraShake = {};
    start();
    touch(tags::Debris);
    touch(tags::Debris);
    EXPECT_TRUE(t.world().exists(tags::FreezeGame));
    EXPECT_TRUE(t.log().contains("cameraShake is not set"));
}

TEST(TimerEat, AnOrbWithoutSoundSourceOrSceneReferencesStillEatsAndScores) {
    TestEngine bare;
    SceneObject& orbObject = bare.object("Orb");
    TimerEat& lonely = bare.add<TimerEat>(orbObject);
    bare.frame();
    SceneObject& food = bare.object("food", std::string(tags::Food2));
    bare.world().deliverContacts2D({{orbObject.ref(), food.ref()}});
    // Food4 raises a panel that is not set here. The contact must get through the empty
    // references, and it adds nothing to the 10 points from Food2.
    SceneObject& bonus = bare.object("food4", std::string(tags::Food4));
    bare.world().deliverContacts2D({{orbObject.ref(), bonus.ref()}});
    bare.frames(2);
    EXPECT_EQ(lonely.Kelmo, 10);
    EXPECT_TRUE(bare.log().contains("the orb has no SoundSource"));
    EXPECT_TRUE(bare.log().contains("Letters or VetraScore is not set"));
}

struct SizeCase {
    float uniformScale;
    bool warning;
    bool lost;
};

TEST_F(TimerRound, TooBigWarnsEveryFrameAndPast7TheRoundIsLost) {
    start();
    // The size compared is the length of the scale vector, √3 times the uniform scale: 2.8 gives
    // 4.85, 3.0 gives 5.20, 4.04 gives 6.997 and 4.05 gives 7.015. The last two therefore sit on
    // either side of 7.
    const SizeCase cases[] = {
        {2.8f, false, false}, {3.0f, true, false}, {4.04f, true, false}, {4.05f, true, true}};
    for (const SizeCase& c : cases) {
        // Hidden again before each case, so that a loss found below belongs to this scale.
        eater->FreezePlayer.setActive(false);
        // Copies from earlier cases stay in the count, so only the difference belongs to this
        // case: three frames, three fires.
        const std::size_t fires = copies("Explosionfire");
        scaleOrb(c.uniformScale);
        t.frames(3);
        EXPECT_EQ(eater->warning.isActive(), c.warning) << c.uniformScale;
        EXPECT_EQ(copies("Explosionfire") - fires, c.warning ? 3u : 0u) << c.uniformScale;
        EXPECT_EQ(t.world().exists(tags::FreezeGame), c.lost) << c.uniformScale;
    }
    // Being frozen does not stop the size check: the first frame at 4.05 shows the freeze panel,
    // and the other two still make their own loss effect.
    EXPECT_EQ(copies("GameOverSpark"), 3u) << "one loss per frame while that big";
}

TEST_F(TimerRound, TheScaleIsClampedPerAxisAtEveryFrameStep) {
    start();
    // One axis below the range, one above and one inside: 0.2 rises to 1.3, 12 falls to 10 and 2
    // is kept. Clamping the vector as a whole would change all three.
    orb->transform().setLocalScale({0.2f, 12, 2});
    t.frame();
    EXPECT_EQ(orb->transform().localScale(), Vec3(1.3f, 10, 2));
}

TEST_F(TimerRound, BonusTimePickupsRaiseTheirSignalsAndTheirHints) {
    start();
    SceneObject& food4 = pickup(tags::Food4);
    // The hint comes from the frame step, which finds the pickup in play. Eating the pickup raises
    // the signal at once, but the hint goes only with the next frame.
    t.frame();
    EXPECT_TRUE(eater->LookFOR.isActive());
    EXPECT_FALSE(eater->LookFOR2.isActive());
    touch(food4);
    EXPECT_FALSE(food4.activeSelf());
    EXPECT_TRUE(t.world().exists(tags::BonusTime));
    EXPECT_EQ(copies("Spark"), 1u);
    EXPECT_EQ(tick->playCount(), 1);
    t.frame();
    EXPECT_FALSE(eater->LookFOR.isActive());
    touch(tags::Food5);
    EXPECT_TRUE(t.world().exists(tags::BonusTime2));
}

TEST_F(TimerRound, WhileFrozenAShownHintStaysAndAHiddenOneIsNotShown) {
    start();
    pickup(tags::Food4);
    t.frame();
    // Frozen between the two pickups: the Food4 hint is already up and the Food5 hint has yet to
    // be shown. Freezing leaves both as they are.
    eater->FreezePlayer.setActive(true);
    pickup(tags::Food5);
    t.frames(2);
    EXPECT_TRUE(eater->LookFOR.isActive());
    EXPECT_FALSE(eater->LookFOR2.isActive());
}

TEST_F(TimerRound, BonusTimeKeepsTheSizeWarningHidden) {
    start();
    scaleOrb(3);
    // Shows the object tagged BonusTime by hand. At scale 3 the length is 5.20, enough for the
    // warning, so only the bonus can be keeping it hidden.
    eater->hola.setActive(true);
    t.frame();
    EXPECT_FALSE(eater->warning.isActive());
    EXPECT_EQ(copies("Explosionfire"), 1u) << "the effect still comes";
}

TEST_F(TimerRound, ASuperOrbClearsEveryDebrisFor2SecondsThenNoMore) {
    start();
    t.object("debris", std::string(tags::Debris));
    SceneObject& superOrb = pickup(tags::SuperOrb);
    touch(superOrb);
    EXPECT_FALSE(superOrb.activeSelf());
    EXPECT_EQ(copies("ShokWave"), 1u);
    t.frame();
    EXPECT_EQ(t.world().count(tags::Debris), 0u);
    // With the single frames around it this stays inside the 2 seconds, so the late debris meets a
    // running wave. The further 0.6 s takes the total past 2.
    t.seconds(1.5);
    t.object("late debris", std::string(tags::Debris));
    t.frame();
    EXPECT_EQ(t.world().count(tags::Debris), 0u) << "debris arriving during the wave goes too";
    t.seconds(0.6);
    // The reference itself tests false because the object was destroyed, not just hidden. That is
    // why a later super orb cannot start another wave.
    EXPECT_FALSE(eater->SuperDestroy) << "the wave's object is gone";
    t.object("debris after", std::string(tags::Debris));
    touch(tags::SuperOrb);
    EXPECT_EQ(copies("ShokWave"), 2u) << "a later super orb still makes its shock wave";
    t.frames(3);
    EXPECT_EQ(t.world().count(tags::Debris), 1u) << "but no wave runs";
}

TEST_F(TimerRound, AtTimeUpWithAnAdOfferTheMenuWaitsForTheOfferThenShowsNextFrame) {
    start();
    // Brings the Food4 hint up first, so that finding it hidden at time up means something.
    pickup(tags::Food4);
    t.frame();
    SceneObject& offer = t.object("offer", std::string(tags::InterTimer));
    t.object("clock end", std::string(tags::TimesUp));
    t.frames(3);
    for (const ObjectRef& hidden : {eater->warning, eater->LookFOR, eater->LookFOR2, eater->pausebutton,
                                    eater->YouLostControl, eater->ShakyText, eater->TripleMenu})
        EXPECT_FALSE(hidden.isActive()) << hidden->name();
    // Withdrawing the offer changes nothing by itself; the frame step has to see that it is gone
    // before it opens the menu.
    offer.setActive(false);
    EXPECT_FALSE(eater->TripleMenu.isActive());
    t.frame();
    EXPECT_TRUE(eater->TripleMenu.isActive());
}

TEST_F(TimerRound, Reset2AtTimeUpHidesTheMenuOnlyUntilTheNextFrameAndKeepsTheConfirmation) {
    start();
    t.object("clock end", std::string(tags::TimesUp));
    t.frame();
    // The clock-end object stays in play, so each frame step shows the menu again. Reset2's hiding
    // lasts only until then, while the confirmation is untouched by the frame and waits for
    // Reset3.
    eater->Reset2();
    EXPECT_FALSE(eater->TripleMenu.isActive());
    EXPECT_TRUE(eater->ResetTable.isActive());
    t.frame();
    EXPECT_TRUE(eater->TripleMenu.isActive());
    EXPECT_TRUE(eater->ResetTable.isActive());
    eater->Reset3();
    EXPECT_FALSE(eater->ResetTable.isActive());
}

TEST_F(TimerRound, ResetDeletesTheRecordAndReturnsToTheMenu) {
    t.prefs().setInt(prefkeys::TimerRecord, 90);
    start();
    eatFood2(10);
    // The ten bites have already replaced the stored 90 with 100. Reset must delete that newer
    // record and take down the marker it raised.
    eater->Reset2();
    eater->Reset();
    EXPECT_FALSE(t.prefs().hasKey(prefkeys::TimerRecord));
    EXPECT_EQ(recordLabel(), "0");
    EXPECT_FALSE(eater->newHighscore2.isActive());
    EXPECT_FALSE(eater->ResetTable.isActive());
    // There is no clock end in this test and no frame has run, so it is Reset itself that shows
    // the menu.
    EXPECT_TRUE(eater->TripleMenu.isActive());
    // Reset leaves the running score at 100, so one more bite makes 110, which beats the record of
    // 0.
    eatFood2(1);
    EXPECT_EQ(recordLabel(), "110!") << "the running score beats the deleted record at once";
}

}  // namespace
}  // namespace orbivore
