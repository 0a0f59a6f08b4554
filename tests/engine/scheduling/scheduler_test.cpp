// Timed sequences and repeating and delayed calls.

#include <gtest/gtest.h>

#include "engine/scheduling/scheduler.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// A component whose sequences count their progress in steps, so a test can tell from outside how
// often a sequence was resumed and whether it still runs.
class Waiter : public Component {
public:
    int steps = 0;
    ObjectRef target;
    bool targetWasGone = false;

    // The target is looked at after the wait, so an object destroyed while the sequence is
    // suspended is seen as gone when it resumes.
    Sequence Scaled(double seconds) {
        co_await waitSeconds(seconds);
        ++steps;
        targetWasGone = !target;
    }
    Sequence Real(double seconds) {
        co_await waitRealSeconds(seconds);
        ++steps;
    }
    // Counts before it waits, so steps is one for the start plus one for each frame that resumes
    // it. The loop has no end of its own; something outside has to stop it.
    Sequence EveryFrame() {
        for (;;) {
            ++steps;
            co_await nextFrame();
        }
    }
};

TEST(Sequences, RunAtOnceUpToTheirFirstWait) {
    TestEngine t;
    auto& w = t.add<Waiter>(t.object("Waiter"));
    // The body runs inside startSequence up to its first co_await, which is why steps is already 1
    // before any frame. Three frames then make 1 + 3 = 4.
    w.startSequence(w.EveryFrame());
    EXPECT_EQ(w.steps, 1);
    t.frames(3);
    EXPECT_EQ(w.steps, 4);
}

TEST(Sequences, ScaledWaitsStandStillAtTimeScaleZeroWhileRealWaitsGoOn) {
    TestEngine t;
    auto& scaled = t.add<Waiter>(t.object("Scaled"));
    auto& real = t.add<Waiter>(t.object("Real"));
    scaled.startSequence(scaled.Scaled(0.5));
    real.startSequence(real.Real(0.5));
    // Set after both sequences have begun waiting, so the test covers waits already under way and
    // not just new ones.
    t.clock().setTimeScale(0);
    t.seconds(1.0);
    EXPECT_EQ(scaled.steps, 0);
    EXPECT_EQ(real.steps, 1);
    t.clock().setTimeScale(1);
    // Half a second at scale 1 is the whole scaled wait: the second that passed at scale 0 counted
    // nothing towards it.
    t.seconds(0.5);
    EXPECT_EQ(scaled.steps, 1);
}

TEST(Sequences, HidingTheObjectStopsItsSequencesForGood) {
    TestEngine t;
    SceneObject& object = t.object("Waiter");
    auto& w = t.add<Waiter>(object);
    w.startSequence(w.EveryFrame());
    t.frame();
    // Hidden and shown again with no frame between, so the stop cannot depend on a frame seeing
    // the object hidden. Steps stays at 2: one from the start, one from the single frame.
    object.setActive(false);
    object.setActive(true);
    t.frames(3);
    EXPECT_EQ(w.steps, 2);
    EXPECT_EQ(t.engine().scheduler().sequenceCount(), 0u);
}

TEST(Sequences, EndWithTheirComponentAndSeeDestroyedObjectsAsNone) {
    TestEngine t;
    SceneObject& owner = t.object("Owner");
    auto& w = t.add<Waiter>(owner);
    w.target = t.object("Target").ref();
    w.startSequence(w.Scaled(0.1));
    // The target is destroyed, not the owner, so the waiting sequence lives on and has to find its
    // reference empty when it resumes.
    t.world().destroy(w.target, 0);
    t.frames(10);
    EXPECT_EQ(w.steps, 1);
    EXPECT_TRUE(w.targetWasGone);

    auto& doomed = t.add<Waiter>(t.object("Doomed"));
    doomed.startSequence(doomed.EveryFrame());
    t.world().destroy(doomed.objectRef(), 0);
    t.frames(3);  // would crash under the sanitizers if the sequence outlived its component
    EXPECT_EQ(t.engine().scheduler().sequenceCount(), 0u);
}

// Counts its calls, and with a cap above 0 cancels itself once the count reaches it; a cap of 0
// means no limit.
class Caller : public Component {
public:
    int calls = 0;
    int cap = 0;
    void Generate() {
        // The cancel comes from inside the running call, so the scheduler must cope with an entry
        // being removed while it is executing it.
        if (++calls >= cap && cap > 0) cancelCall("Generate");
    }
};

TEST(Calls, RepeatAtTheirIntervalUntilCancelledByName) {
    TestEngine t;
    auto& c = t.add<Caller>(t.object("Spawner"));
    // First call after 5 s, then every 2 s. The name is the label that cancelCall and callPending
    // look up; what runs is the lambda. Frames of 0.25 s add up exactly in binary, so the due
    // times are hit without rounding.
    c.repeatCall("Generate", 5.0, 2.0, [&c] { c.Generate(); });
    t.frames(19, 0.25f);  // 4.75 s
    EXPECT_EQ(c.calls, 0);
    t.frame(0.25f);  // 5 s
    EXPECT_EQ(c.calls, 1);
    t.frames(8, 0.25f);  // 7 s
    EXPECT_EQ(c.calls, 2);
    c.cancelCall("Generate");
    EXPECT_FALSE(c.callPending("Generate"));
    t.frames(20, 0.25f);
    EXPECT_EQ(c.calls, 2);
}

TEST(Calls, CancellingOneNameLeavesTheOwnersOtherCallsRunning) {
    TestEngine t;
    auto& c = t.add<Caller>(t.object("Spawner"));
    int others = 0;
    c.repeatCall("Generate", 0.5, 0.5, [&c] { c.Generate(); });
    c.repeatCall("Other", 0.5, 0.5, [&others] { ++others; });
    t.frames(2, 0.25f);  // 0.5 s
    ASSERT_EQ(c.calls, 1);
    ASSERT_EQ(others, 1);
    c.cancelCall("Generate");
    EXPECT_FALSE(c.callPending("Generate"));
    EXPECT_TRUE(c.callPending("Other"));
    // Calls fall due at 1.0 and 1.5, taking others from 1 to 3, while the cancelled name stays at
    // 1.
    t.frames(4, 0.25f);  // 1.5 s
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(others, 3);
    EXPECT_TRUE(c.callPending("Other"));
}

TEST(Calls, AnIntervalShorterThanAFrameFiresOncePerElapsedInterval) {
    TestEngine t;
    auto& c = t.add<Caller>(t.object("Mover"));
    c.cap = 31;
    // The 31 calls span 30 intervals of 0.0001 s, that is 0.003 s, so one longer frame holds them
    // all. The cancel at the 31st must also end the catching up within that frame.
    c.repeatCall("Generate", 0, 0.0001, [&c] { c.Generate(); });
    t.frame();
    EXPECT_EQ(c.calls, 31) << "the whole debris field in the first frame, then cancelled";
    t.frames(5);
    EXPECT_EQ(c.calls, 31);
}

TEST(Calls, SkipWhileTheObjectIsHiddenAndStandStillAtTimeScaleZero) {
    TestEngine t;
    SceneObject& object = t.object("Spawner");
    auto& c = t.add<Caller>(object);
    c.repeatCall("Generate", 1.0, 1.0, [&c] { c.Generate(); });
    object.setActive(false);
    // Game time reaches 2 s, so the calls due at 1 and 2 are passed over while the object is
    // hidden.
    t.frames(8, 0.25f);
    EXPECT_EQ(c.calls, 0);
    object.setActive(true);
    t.clock().setTimeScale(0);
    t.frames(8, 0.25f);
    EXPECT_EQ(c.calls, 0);
    t.clock().setTimeScale(1);
    // Game time stood at 2 s during the frozen frames and now runs to 3 s, where one call is due.
    // A count of 3 would mean the missed calls had been made up.
    t.frames(4, 0.25f);
    EXPECT_EQ(c.calls, 1);
}

// A call that falls due while its object is hidden, registered on a shown object at game
// time 0 to fall due at 1 (and every second after, when repeating); the object is hidden
// from 0 to 2.5.
struct HiddenCase {
    const char* name;
    bool repeating;
    int callsOnShowing;       // in the frame that finds the object shown again, at 2.75
    int callsAtNextInterval;  // by 3.0
    int callsBy4;
};

class CallDueWhileHidden : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(CallDueWhileHidden, RunsAsItsKindSaysOnceTheObjectIsShownAgain) {
    const HiddenCase& c = GetParam();
    TestEngine t;
    SceneObject& object = t.object("Owner");
    auto& caller = t.add<Caller>(object);
    if (c.repeating)
        caller.repeatCall("Generate", 1.0, 1.0, [&caller] { caller.Generate(); });
    else
        caller.delayCall("Generate", 1.0, [&caller] { caller.Generate(); });
    object.setActive(false);
    t.frames(10, 0.25f);  // 2.5 s
    EXPECT_EQ(caller.calls, 0);
    // The call due at 1 s has been passed over by now, yet the entry must stay registered for
    // either kind.
    EXPECT_TRUE(caller.callPending("Generate"));
    object.setActive(true);
    t.frame(0.25f);
    EXPECT_EQ(caller.calls, c.callsOnShowing);
    t.frame(0.25f);
    EXPECT_EQ(caller.calls, c.callsAtNextInterval);
    t.frames(4, 0.25f);  // 4 s
    EXPECT_EQ(caller.calls, c.callsBy4);
}

// The delayed call is kept and runs at 2.75, then is finished: 1, 1, 1. The repeating one drops
// its calls for 1 and 2 and goes on at 3 and 4: 0, 1, 2.
INSTANTIATE_TEST_SUITE_P(Kinds, CallDueWhileHidden,
                         ::testing::Values(HiddenCase{"DelayedWaitsAndRunsOnce", false, 1, 1, 1},
                                           HiddenCase{"RepeatingSkipsItsMissedFiresAndKeepsItsSchedule", true,
                                                      0, 1, 2}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST(Calls, ADelayedCallWaitingOnAHiddenObjectEndsWhenCancelled) {
    TestEngine t;
    SceneObject& object = t.object("Owner");
    auto& caller = t.add<Caller>(object);
    caller.delayCall("Generate", 0.25, [&caller] { caller.Generate(); });
    // The call falls due at 0.25 s and is overdue at 0.5 s, so the cancel has to reach an entry
    // already waiting for its object.
    object.setActive(false);
    t.frames(2, 0.25f);
    caller.cancelCall("Generate");
    EXPECT_FALSE(caller.callPending("Generate"));
    object.setActive(true);
    t.frames(2, 0.25f);
    EXPECT_EQ(caller.calls, 0);
}

// The world stops and cancels a component's entries in the engine's scheduler when it
// destroys the component. A scheduler the world knows nothing of shows that entries whose
// component is gone are dropped unrun even when nobody stopped them.
TEST(Scheduler, DropsEntriesWhoseComponentIsGoneWithoutRunningThem) {
    TestEngine t;
    // Shares the engine's clock, but no frame drives it, so its phases are run by hand below.
    engine::Scheduler unseen(t.clock());
    SceneObject& doomed = t.object("Doomed");
    auto& w = t.add<Waiter>(doomed);
    int calls = 0;
    unseen.start(w, w.EveryFrame());
    unseen.start(w, w.Scaled(100));
    unseen.addCall(w, "Delayed", 0.1, 0, false, [&calls] { ++calls; });
    unseen.addCall(w, "Repeating", 0.1, 0.1, true, [&calls] { ++calls; });
    t.world().destroy(doomed.ref(), 0);
    // Carries the clock past 0.1 s, so both calls are overdue when the phases run, while the wait
    // of 100 s is not.
    t.frame(0.25f);
    // Resuming or calling now would touch the freed component, which the sanitizers catch.
    unseen.runSequencePhase();
    unseen.runEndOfFramePhase();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(unseen.sequenceCount(), 1u) << "the waiting sequence was not due";
    // Running the phases dropped the entries that were due; the sweep also looks at those still
    // waiting.
    unseen.sweep();
    EXPECT_EQ(unseen.sequenceCount(), 0u) << "the sweep ends the one that was not due";
}

}  // namespace
}  // namespace orbivore
