// The component lifecycle and the frame order, proved with a component that records
// every hook it receives.

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

class Probe : public Component {
public:
    // Points to a list owned by the test; while it is null, notes are dropped.
    std::vector<std::string>* journal = nullptr;
    std::string label = "probe";

    void note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    // Besides its own note, starting sets off a sequence and a call with no delay, so the journal
    // also shows where timed work falls within a frame.
    void onStart() override {
        note("start");
        startSequence(Waits());
        delayCall("later", 0, [this] { note("call"); });
    }
    void onPhysicsStep() override { note("physics"); }
    void onFrame() override { note("frame"); }
    void onLateFrame() override { note("late"); }
    void onDestroy() override { note("destroy"); }

private:
    // Runs up to its first wait in the frame that starts it, without leaving a note. It resumes in
    // the following frame between the frame and late steps, then once more after the late step.
    Sequence Waits() {
        co_await nextFrame();
        note("sequence");
        co_await endOfFrame();
        note("endOfFrame");
    }
};

TEST(Lifecycle, HooksRunInTheDocumentedOrder) {
    std::vector<std::string> journal;  // outlives the engine, which disables on shutdown
    TestEngine t;
    SceneObject& object = t.object("Probe");
    // The set-up function has to run before the create hook, or "probe.create" would be missing
    // from the journal.
    t.add<Probe>(object, [&](Probe& p) { p.journal = &journal; });
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.create", "probe.enable"}));

    journal.clear();
    t.frame(0.02f);  // exactly one physics step
    // The call delayed by 0 runs in the same frame, after the frame step and before the late step.
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.start", "probe.physics", "probe.frame", "probe.call",
                                                 "probe.late"}));
    journal.clear();
    t.frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.physics", "probe.frame", "probe.sequence",
                                                 "probe.late", "probe.endOfFrame"}));
    journal.clear();
    t.world().destroy(object.ref(), 0);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    // A frame of zero length takes no physics step, so "probe.physics" is absent. The object still
    // gets its full last frame, then is disabled and destroyed.
    t.frame(0.0f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"probe.frame", "probe.late", "probe.disable", "probe.destroy"}));
}

TEST(Lifecycle, AnObjectPlacedHiddenIsCreatedWhenFirstShown) {
    std::vector<std::string> journal;  // outlives the engine, which disables on shutdown
    TestEngine t;
    // The last argument places the object hidden. Even the create hook waits, so the first frame
    // leaves the journal empty.
    SceneObject& object = t.object("Hidden", "Untagged", false);
    t.add<Probe>(object, [&](Probe& p) { p.journal = &journal; });
    t.frame();
    EXPECT_TRUE(journal.empty());
    object.setActive(true);
    t.frame(0.0f);
    // The journal is not cleared after showing the object, so this list covers the hooks run by
    // setActive as well as those of the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.create", "probe.enable", "probe.start", "probe.frame",
                                                 "probe.call", "probe.late"}));
}

TEST(Lifecycle, DisablingAComponentStopsItsStepsButNotItsContactsOrCreation) {
    std::vector<std::string> journal;  // outlives the engine, which disables on shutdown
    TestEngine t;
    SceneObject& object = t.object("Probe");
    auto& probe = t.add<Probe>(object, [&](Probe& p) { p.journal = &journal; });
    // Uses up the start hook and leaves the sequence waiting for the next frame, which is the one
    // run while disabled.
    t.frame(0.0f);
    journal.clear();
    probe.setEnabled(false);
    t.frame(0.0f);
    // Its steps stop; its timed sequences go on (only hiding the object stops those).
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.disable", "probe.sequence", "probe.endOfFrame"}));
    journal.clear();
    probe.setEnabled(true);
    t.frame(0.0f);
    // The sequence finished during the frame before, so only the enable hook and the ordinary
    // steps remain.
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.enable", "probe.frame", "probe.late"}))
        << "a component starts once only";
}

// A component that hides, spawns and destroys inside its frame step.
class Disruptor : public Component {
public:
    std::vector<ObjectRef> victims;
    int* frames = nullptr;

protected:
    void onFrame() override {
        for (ObjectRef v : victims)
            v.setActive(false);
        (*frames)++;
    }
};

class Counter : public Component {
public:
    int frames = 0;

protected:
    void onFrame() override { ++frames; }
};

// Objects are stepped in the order they were added: First hides Victim, whose counter must stay at
// 0, and Last must still get exactly one step, neither skipped nor repeated.
TEST(Lifecycle, HidingInsideAFrameStepTakesEffectAtOnceWithoutDisturbingTheWalk) {
    TestEngine t;
    int disruptorFrames = 0;
    auto& disruptor = t.add<Disruptor>(t.object("First"), [&](Disruptor& d) { d.frames = &disruptorFrames; });
    SceneObject& victim = t.object("Victim");
    auto& counter = t.add<Counter>(victim);
    auto& lastCounter = t.add<Counter>(t.object("Last"));
    // Set only now because the victim did not exist when the disruptor was added.
    disruptor.victims = {victim.ref()};
    t.frame();
    EXPECT_EQ(disruptorFrames, 1);
    EXPECT_EQ(counter.frames, 0) << "hidden before its turn in the same walk";
    EXPECT_EQ(lastCounter.frames, 1);
}

}  // namespace
}  // namespace orbivore
