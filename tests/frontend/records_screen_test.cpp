// The records and settings screen's two record keepers: showing, erasing and beating the
// Relax and Timer records, the quit confirmation and the game-services start.

#include <gtest/gtest.h>

#include <string>

#include "arena/catalogue.h"
#include "engine/online/offline_game_services.h"
#include "frontend/settings.h"
#include "frontend/settings2.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Tests two record keepers, settings for Relax and Settings2 for Timer, which sit on one eater
// object and have their own score, labels, stored record and reset confirmation. RecordsScreen
// builds the scene, and its start() writes both records before the first frame, because the start
// step copies them to the labels. Buttons are pressed by calling their methods, while eating goes
// through touch(), whose contact reaches both keepers. Visibility is read with findByName, which
// finds no inactive object.
ComponentRef<TextLabel> label(TestEngine& t, const std::string& name, std::string text = "") {
    SceneObject& o = t.object(name);
    return {o.ref(), &t.add<TextLabel>(o, [&](TextLabel& l) { l.text = std::move(text); })};
}

// The screen with both keepers on one eater object, as the records scene places them: the
// controls shown, the panels shown too, to prove the start steps hide them.
struct RecordsScreen {
    // The reset buttons and Crown3 are created inactive and the three panels active. That is the
    // reverse of what the start step must leave, so the checks after it prove a change in both
    // directions.
    RecordsScreen() {
        SceneObject& eaterObject = t.object("Eater");
        eater = eaterObject.ref();
        relax = &t.add<settings>(eaterObject, [&](settings& s) {
            s.Tag = "food2";
            s.Letters = relaxScore;
            // The two keepers grow the eater by different amounts, 0.5 here and 0.25 for the
            // Timer, so the scale tells which of them ate.
            s.Increase = 0.5f;
            s.resetBtn = t.object("ResetRelaxButton", "Untagged", false).ref();
            s.BestScore = relaxRecord;
            s.ResetTableRelax = t.object("ResetTableRelax").ref();
        });
        timer = &t.add<Settings2>(eaterObject, [&](Settings2& s) {
            s.Tag = "food";
            s.Letters = timerScore;
            s.Increase = 0.25f;
            s.resetBtn2 = t.object("ResetTimerButton", "Untagged", false).ref();
            s.VetraScore = timerRecord;
            s.Crown3 = t.object("Crown3", "Untagged", false).ref();
            s.ResetTableTimer = t.object("ResetTableTimer").ref();
            s.ExitTable = t.object("ExitTable").ref();
        });
    }
    void start(std::int32_t relaxBest, std::int32_t timerBest) {
        t.prefs().setInt(prefkeys::RelaxRecord, relaxBest);
        t.prefs().setInt(prefkeys::TimerRecord, timerBest);
        t.frame();
    }
    // Each call makes a new object with the given tag and delivers one contact between it and the
    // eater. Which keeper reacts depends on the tag alone.
    void touch(std::string_view tag) {
        SceneObject& food = t.object("Food", std::string(tag));
        t.world().deliverContacts2D({{eater, food.ref()}});
    }

    // The engine must stay the first member: the labels below are created in it, and the
    // constructor body then uses them all.
    TestEngine t;
    ObjectRef eater;
    ComponentRef<TextLabel> relaxScore = label(t, "RelaxScore", "SCORE: 0");
    ComponentRef<TextLabel> relaxRecord = label(t, "BestScore");
    ComponentRef<TextLabel> timerScore = label(t, "TimerScore", "SCORE: 0");
    ComponentRef<TextLabel> timerRecord = label(t, "VetraScore");
    settings* relax = nullptr;
    Settings2* timer = nullptr;
};

TEST(RecordsScreen, TheStartShowsBothRecordsAndTheControlsAndHidesThePanels) {
    RecordsScreen s;
    s.t.clock().setTimeScale(0);  // as a paused round leaves it
    s.start(120, 340);
    EXPECT_EQ(s.t.clock().timeScale(), 1) << "the screen runs at normal speed";
    EXPECT_EQ(s.relaxRecord->text, "120");
    EXPECT_EQ(s.timerRecord->text, "340");
    for (const char* shown : {"ResetRelaxButton", "ResetTimerButton", "Crown3"})
        EXPECT_TRUE(s.t.world().findByName(shown)) << shown;
    for (const char* hidden : {"ResetTableRelax", "ResetTableTimer", "ExitTable"})
        EXPECT_FALSE(s.t.world().findByName(hidden)) << hidden;
}

TEST(RecordsScreen, MissingRecordsShowZero) {
    RecordsScreen s;
    // start() would write both records, so the frame is run directly to leave the keys missing.
    s.t.frame();
    EXPECT_EQ(s.relaxRecord->text, "0");
    EXPECT_EQ(s.timerRecord->text, "0");
}

// Each reset erases its own record only, and closes its confirmation.
struct ResetCase {
    const char* name;
    // Both keepers are passed to every function, though each uses one, so that the two rows share
    // a signature and lambdas without captures fit plain function pointers.
    void (*open)(settings&, Settings2&);
    void (*confirm)(settings&, Settings2&);
    std::string_view erased;
    std::string_view kept;
    const char* panel;
};

TEST(RecordsScreen, EachResetErasesItsOwnRecordAndClosesItsPanel) {
    const ResetCase cases[] = {
        {"Relax", [](settings& r, Settings2&) { r.OpernRelaxTab(); },
         [](settings& r, Settings2&) { r.Reset(); }, prefkeys::RelaxRecord, prefkeys::TimerRecord,
         "ResetTableRelax"},
        {"Timer", [](settings&, Settings2& r) { r.OpernTimerTab(); },
         [](settings&, Settings2& r) { r.Reset2(); }, prefkeys::TimerRecord, prefkeys::RelaxRecord,
         "ResetTableTimer"},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordsScreen screen;
        // Both records are non-zero, so erasing the wrong one, or both, shows in the checks below.
        screen.start(120, 340);
        c.open(*screen.relax, *screen.timer);
        EXPECT_TRUE(screen.t.world().findByName(c.panel));
        c.confirm(*screen.relax, *screen.timer);
        // The key itself must be gone: a stored 0 would give the same getInt result as an erased
        // record.
        EXPECT_FALSE(screen.t.prefs().hasKey(c.erased));
        EXPECT_EQ(screen.t.prefs().getInt(c.erased, 0), 0);
        EXPECT_TRUE(screen.t.prefs().hasKey(c.kept)) << "the other record is untouched";
        // The erased key decides which label must now read "0"; the other label must still show
        // its number.
        const ComponentRef<TextLabel>& erasedLabel =
            c.erased == prefkeys::RelaxRecord ? screen.relaxRecord : screen.timerRecord;
        const ComponentRef<TextLabel>& keptLabel =
            c.erased == prefkeys::RelaxRecord ? screen.timerRecord : screen.relaxRecord;
        EXPECT_EQ(erasedLabel->text, "0");
        EXPECT_NE(keptLabel->text, "0");
        EXPECT_FALSE(screen.t.world().findByName(c.panel)) << "erasing closes the confirmation";
    }
}

// The closing methods hide the same panels as the resets do, so only the stored values tell a
// cancelled reset from a confirmed one.
TEST(RecordsScreen, ClosingAConfirmationKeepsTheRecord) {
    RecordsScreen s;
    s.start(120, 340);
    s.relax->OpernRelaxTab();
    s.relax->closeRelaxTab();
    s.timer->OpernTimerTab();
    s.timer->closeTimerTab();
    EXPECT_FALSE(s.t.world().findByName("ResetTableRelax"));
    EXPECT_FALSE(s.t.world().findByName("ResetTableTimer"));
    EXPECT_EQ(s.t.prefs().getInt(prefkeys::RelaxRecord, 0), 120);
    EXPECT_EQ(s.t.prefs().getInt(prefkeys::TimerRecord, 0), 340);
}

// The panel is opened twice, once to decline and once to accept. The log line is absent after the
// first answer and present after the second, so it comes from QuitGame. The quit is a request
// noted by the engine, which is why the checks after it still run.
TEST(RecordsScreen, QuittingAsksFirstAndClosesItsPanelBeforeQuitting) {
    RecordsScreen s;
    s.start(0, 0);
    s.timer->quitTable();
    EXPECT_TRUE(s.t.world().findByName("ExitTable"));
    s.timer->dontquitTable();
    EXPECT_FALSE(s.t.world().findByName("ExitTable"));
    EXPECT_FALSE(s.t.engine().quitRequested()) << "not quitting closes the panel and nothing else";
    EXPECT_FALSE(s.t.log().contains("Quitting game..."));

    s.timer->quitTable();
    s.timer->QuitGame();
    EXPECT_FALSE(s.t.world().findByName("ExitTable"));
    EXPECT_TRUE(s.t.engine().quitRequested());
    EXPECT_TRUE(s.t.log().contains("Quitting game..."));
}

TEST(RecordsScreen, EveryVisitStartsTheGameServicesAndTheListenerLetsGoOnceTheyAreUp) {
    RecordsScreen s;
    s.start(0, 0);
    // Both keepers run their start step in this frame, yet there is one start and one listener, so
    // the two do not double the work.
    EXPECT_EQ(s.t.gameServices().startCount(), 1);
    EXPECT_EQ(s.t.engine().gameServices().startupCompleted().listenerCount(), 1u);
    s.t.frame();  // the offline platform completes its start-up on the next frame
    EXPECT_EQ(s.t.engine().gameServices().startupCompleted().listenerCount(), 0u);
}

// The contact rule, for both keepers: each eats only its own tag.
TEST(RecordsScreen, AContactWithAnotherTagChangesNothing) {
    RecordsScreen s;
    s.start(0, 0);
    s.touch("Debris");
    EXPECT_EQ(s.relax->Score, 0);
    EXPECT_EQ(s.timer->Kelmo, 0);
    // The eater is created at scale 1, so an unchanged scale shows that neither keeper grew it.
    EXPECT_EQ(s.t.world().findByName("Eater")->transform().localScale(), Vec3(1));
    EXPECT_TRUE(s.t.world().findByName("Food")) << "not eaten";
    EXPECT_EQ(s.relaxScore->text, "SCORE: 0");
    // The record was stored as 0, and 0 counts as false here.
    EXPECT_FALSE(s.t.prefs().getInt(prefkeys::RelaxRecord, 0));
}

// From 12, "food2" adds 0.5 to make 12.5, and "food" then adds 0.25 to make 12.75. These numbers
// are exact in binary floating point, so plain equality can be used.
TEST(RecordsScreen, AMatchingContactScoresTenGrowsWithoutLimitAndHidesTheFood) {
    RecordsScreen s;
    s.start(0, 0);
    s.t.world().findByName("Eater")->transform().setLocalScale(Vec3(12));
    s.touch("food2");
    EXPECT_EQ(s.relax->Score, 10);
    EXPECT_EQ(s.timer->Kelmo, 0) << "\"food2\" is the Relax keeper's tag only";
    EXPECT_EQ(s.relaxScore->text, "SCORE: 10");
    EXPECT_EQ(s.t.world().findByName("Eater")->transform().localScale(), Vec3(12.5f)) << "no size limits";
    // A frame passes so that a limit applied in the frame step, and not only at the contact, would
    // show.
    s.t.frame();
    EXPECT_EQ(s.t.world().findByName("Eater")->transform().localScale(), Vec3(12.5f)) << "nor later";
    EXPECT_FALSE(s.t.world().findByName("Food")) << "the eaten object is hidden";

    // The second food checks the other keeper on the same eater: its score starts from its own 0,
    // while the scale goes on from where the first keeper left it.
    s.touch("food");
    EXPECT_EQ(s.timer->Kelmo, 10);
    EXPECT_EQ(s.timerScore->text, "SCORE: 10");
    EXPECT_EQ(s.t.world().findByName("Eater")->transform().localScale(), Vec3(12.75f));
}

// With a Relax record of 20, the contacts bring the score to 10, 20 and 30, and only the last is
// above it. The Timer record is 0, so its first contact, at 10, already beats it. A beaten record
// is stored at once and its label gains an exclamation mark.
TEST(RecordsScreen, TheRecordMovesOnlyWhenTheScoreIsStrictlyAbove) {
    RecordsScreen s;
    s.start(20, 0);
    s.touch("food2");
    s.touch("food2");
    EXPECT_EQ(s.t.prefs().getInt(prefkeys::RelaxRecord, 0), 20) << "20 equals the record: not a new one";
    EXPECT_EQ(s.relaxRecord->text, "20");
    s.touch("food2");
    EXPECT_EQ(s.t.prefs().getInt(prefkeys::RelaxRecord, 0), 30);
    EXPECT_EQ(s.relaxRecord->text, "30!");
    s.touch("food");
    EXPECT_EQ(s.t.prefs().getInt(prefkeys::TimerRecord, 0), 10);
    EXPECT_EQ(s.timerRecord->text, "10!");
    EXPECT_TRUE(s.t.gameServices().bestScores().empty()) << "the screen submits to no leaderboard";
}

}  // namespace
}  // namespace orbivore
