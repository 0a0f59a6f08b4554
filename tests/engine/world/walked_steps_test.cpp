// Each step is walked over the components whose class overrides it: found when the class is
// added or registered, kept in creation order, and never missing a component that has it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/schema.h"
#include "platform/step_overrides.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;
using Journal = std::vector<std::string>;

// Writes one entry per step it is called in, such as "A.frame", so a journal shared by several
// components shows the order of the whole walk. The journal pointer is used unchecked and must be
// set before the first step runs.
class Stepper : public Component {
public:
    Journal* journal = nullptr;
    std::string name;

protected:
    void onPhysicsStep() override { journal->push_back(name + ".physics"); }
    void onFrame() override { journal->push_back(name + ".frame"); }
    void onLateFrame() override { journal->push_back(name + ".late"); }
};

// Has one step of the three, so its entry shows where it stands among components that have them
// all, and its mask must hold a single bit.
class OnlyLate : public Component {
public:
    Journal* journal = nullptr;

protected:
    void onLateFrame() override { journal->push_back("late"); }
};

// Overrides no step, so its mask is 0 and it never shows up in a walk.
class Idle : public Component {};

// Inherits its frame step.
class InheritsFrame : public Stepper {};

// A class the probe cannot derive from, and one whose override is private.
class Sealed final : public Component {
protected:
    void onFrame() override {}
};
class PrivateFrame : public Component {
    void onFrame() override {}
};

using namespace walked_steps;
// The masks are compile-time constants, so a wrong one stops the build rather than failing a test
// run.
static_assert(walkedStepsOf<Idle>() == 0);
static_assert(walkedStepsOf<OnlyLate>() == kLateFrame);
static_assert(walkedStepsOf<Stepper>() == kAll);
// An override inherited from a base counts like one of its own.
static_assert(walkedStepsOf<InheritsFrame>() == kAll);
static_assert(walkedStepsOf<Sealed>() == kAll, "a final class counts as having every step");
// Only the frame bit is tested, which leaves open whether the other bits are set for such a class.
static_assert((walkedStepsOf<PrivateFrame>() & kFrame) != 0, "a private override is walked too");

TEST(WalkedSteps, TheRegistryRecordsWhichStepsAClassOverrides) {
    ComponentRegistry registry;
    registry.add<OnlyLate>("OnlyLate", [](Schema<OnlyLate>&) {});
    registry.add<Idle>("Idle", [](Schema<Idle>&) {});
    // The mask comes from the class given to add; the empty schema function has no part in it.
    EXPECT_EQ(registry.find("OnlyLate")->walkedSteps, kLateFrame);
    EXPECT_EQ(registry.find("Idle")->walkedSteps, 0);
}

TEST(WalkedSteps, EachStepGoesInCreationOrderOverTheComponentsThatHaveIt) {
    Journal journal;
    TestEngine t;
    SceneObject& object = t.object("O");
    t.add<Stepper>(object, [&](Stepper& s) {
        s.journal = &journal;
        s.name = "A";
    });
    t.add<Idle>(object);
    t.add<OnlyLate>(object, [&](OnlyLate& l) { l.journal = &journal; });
    t.add<Stepper>(object, [&](Stepper& s) {
        s.journal = &journal;
        s.name = "B";
    });
    // A frame of 0.02 seconds holds exactly one physics step here, so the whole journal can be
    // compared.
    t.frame(0.02f);
    // One step goes over all components before the next step begins. "late" stands between A and B
    // because OnlyLate was added between them, and Idle leaves no entry.
    EXPECT_EQ(journal, (Journal{"A.physics", "B.physics", "A.frame", "B.frame", "A.late", "late", "B.late"}));
}

TEST(WalkedSteps, AComponentAddedLaterWithAFrameStepIsWalked) {
    Journal journal;
    TestEngine t;
    SceneObject& first = t.object("First");
    t.add<Idle>(first);
    // Frames run before the new class arrives, so the walk is already under way without any
    // component that has a frame step.
    t.frames(3);
    SceneObject& later = t.object("Later");
    t.add<InheritsFrame>(later, [&](InheritsFrame& s) {
        s.journal = &journal;
        s.name = "Later";
    });
    t.frame(1.0f / 60);
    // Looks for the one entry instead of comparing the journal, since the other steps are not the
    // point here.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Later.frame"), journal.end());
}

TEST(WalkedSteps, AComponentAddedWithoutItsTypeIsWalkedInEveryStep) {
    Journal journal;
    TestEngine t;
    SceneObject& object = t.object("O");
    auto stepper = std::make_unique<Stepper>();
    stepper->journal = &journal;
    stepper->name = "Untyped";
    // The world takes ownership and the local pointer is empty afterwards, so the fields have to
    // be set before the move. Handed over this way rather than through the typed add, the
    // component must still get all three steps.
    t.world().addComponent(object, std::move(stepper));
    t.frame(0.02f);
    EXPECT_EQ(journal, (Journal{"Untyped.physics", "Untyped.frame", "Untyped.late"}));
}

TEST(WalkedSteps, AfterADestructionTheOthersAreStillWalkedOnceEach) {
    Journal journal;
    TestEngine t;
    std::vector<SceneObject*> objects;
    for (const char* name : {"A", "B", "C"}) {
        SceneObject& object = t.object(name);
        t.add<Stepper>(object, [&](Stepper& s) {
            s.journal = &journal;
            s.name = name;
        });
        objects.push_back(&object);
    }
    t.world().destroy(objects[0]->ref());
    t.frame(1.0f / 60);  // A is destroyed at the end of this frame
    // Drops what was written up to now, including A's entries from the frame in which it was still
    // alive.
    journal.clear();
    SceneObject& d = t.object("D");
    t.add<Stepper>(d, [&](Stepper& s) {
        s.journal = &journal;
        s.name = "D";
    });
    t.frame(1.0f / 60);
    // A frame of 1/60 second may or may not contain a physics step, depending on the time left
    // over from earlier frames, so those entries are taken out before comparing.
    std::erase_if(journal, [](const std::string& entry) { return entry.ends_with(".physics"); });
    // B and C keep their order after A has gone, D joins at the end, and nobody is walked twice or
    // skipped.
    EXPECT_EQ(journal, (Journal{"B.frame", "C.frame", "D.frame", "B.late", "C.late", "D.late"}));
}

}  // namespace
}  // namespace orbivore
