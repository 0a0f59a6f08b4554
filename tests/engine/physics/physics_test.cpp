// Trigger contacts in 2D (Box2D) and 3D: when they are reported, to whom, and what game
// code may do while they are delivered. Every frame here is 0.02 s, one physics step.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;
using Journal = std::vector<std::string>;

constexpr float kStep = 0.02f;

// Writes "self>other" for each 2D contact and "self>>other" for each 3D contact.
class ContactRecorder : public Component {
public:
    Journal* journal = nullptr;

protected:
    void onTriggerContact2D(SceneObject& other) override {
        journal->push_back(object().name() + ">" + other.name());
    }
    void onTriggerContact3D(SceneObject& other) override {
        journal->push_back(object().name() + ">>" + other.name());
    }
};

// An object with a circle collider and a recorder, at `position`.
SceneObject& circle(TestEngine& t, Journal& journal, std::string name, Vec2 position, float radius = 0.5f) {
    SceneObject& object = t.object(std::move(name));
    object.transform().setPosition({position, 0});
    t.add<CircleCollider2D>(object, [&](CircleCollider2D& c) { c.radius = radius; });
    t.add<ContactRecorder>(object, [&](ContactRecorder& r) { r.journal = &journal; });
    return object;
}

void moveTo(SceneObject& object, Vec2 position) {
    object.transform().setPosition({position, 0});
}

TEST(TriggerContacts2D, AnOverlapIsReportedOnceToEveryComponentOfBothObjectsDisabledOnesToo) {
    Journal journal;
    TestEngine t;
    SceneObject& a = circle(t, journal, "A", {0, 0});
    t.add<ContactRecorder>(a, [&](ContactRecorder& r) {
        r.journal = &journal;
        r.setEnabled(false);
    });
    SceneObject& b = circle(t, journal, "B", {3, 0});
    t.frame(kStep);
    EXPECT_TRUE(journal.empty());

    moveTo(b, {0.9f, 0});  // set directly: the very next step sees it
    t.frame(kStep);
    EXPECT_EQ(journal, (Journal{"A>B", "A>B", "B>A"}));
    journal.clear();
    t.frame(kStep);
    moveTo(b, {0.5f, 0});
    t.frame(kStep);
    EXPECT_TRUE(journal.empty()) << "an overlap that goes on is not reported again";
}

// Near: apart but close enough that Box2D keeps the pair; far: the pair is dropped.
class Reoverlap : public ::testing::TestWithParam<float> {};

TEST_P(Reoverlap, SeparatingAndOverlappingAgainReportsAgain) {
    Journal journal;
    TestEngine t;
    circle(t, journal, "A", {0, 0});
    SceneObject& b = circle(t, journal, "B", {0.5f, 0});
    t.frame(kStep);
    moveTo(b, {GetParam(), 0});
    t.frame(kStep);
    moveTo(b, {0.5f, 0});
    t.frame(kStep);
    EXPECT_EQ(journal, (Journal{"A>B", "B>A", "A>B", "B>A"}));
}

INSTANTIATE_TEST_SUITE_P(NearAndFar, Reoverlap, ::testing::Values(1.05f, 10.0f));

TEST(TriggerContacts2D, AnObjectMovedByGameCodeEachStepIsMetInTheStepItArrives) {
    // Moves its object left by 0.3 in each physics step, as game code does.
    class Mover : public Component {
    protected:
        void onPhysicsStep() override { transform().translate({-0.3f, 0, 0}, Space::World); }
    };
    Journal journal;
    TestEngine t;
    circle(t, journal, "A", {0, 0});
    SceneObject& b = circle(t, journal, "B", {3, 0});
    t.add<Mover>(b);
    for (int step = 1; step <= 7; ++step) {
        t.frame(kStep);
        EXPECT_EQ(journal.empty(), step < 7) << "B reaches A (0.9 apart) in step 7; this is step " << step;
    }
}

// Colliders drifting a little each step (less than Box2D's margin around a shape's bounds,
// as the game's rocks and pickups do) past still ones and each other: every meeting is told
// in the step the circles first overlap, each time they do, as a test of every pair says.
TEST(TriggerContacts2D, CollidersDriftingInSmallStepsMeetInTheStepTheyFirstOverlap) {
    struct Circle {
        Vec2 start;
        Vec2 step;  // a move each physics step; none for a still one
        float radius;
    };
    std::vector<Circle> circles{{{-2, 0.1f}, {0.031f, 0}, 0.4f},
                                {{-2.5f, -0.3f}, {0.057f, 0.0013f}, 0.4f},
                                {{9.5f, 0.35f}, {-0.093f, 0}, 0.4f},
                                {{3.05f, 2.5f}, {0.0021f, -0.043f}, 0.4f}};
    for (int i = 0; i < 5; ++i)
        circles.push_back({{2.0f * i, 0.0f}, {0, 0}, 0.5f});
    Journal journal;
    TestEngine t;
    std::vector<SceneObject*> objects;
    for (std::size_t i = 0; i < circles.size(); ++i)
        objects.push_back(&circle(t, journal, "C" + std::to_string(i), circles[i].start, circles[i].radius));

    std::vector<std::vector<bool>> overlapping(circles.size(), std::vector<bool>(circles.size(), false));
    int meetings = 0;
    for (int step = 1; step <= 160; ++step) {
        std::vector<Vec2> at;
        for (std::size_t i = 0; i < circles.size(); ++i) {
            at.push_back(circles[i].start + circles[i].step * static_cast<float>(step));
            moveTo(*objects[i], at.back());
        }
        Journal expected;
        for (std::size_t i = 0; i < circles.size(); ++i) {
            for (std::size_t j = i + 1; j < circles.size(); ++j) {
                const float gap = glm::length(at[i] - at[j]) - (circles[i].radius + circles[j].radius);
                ASSERT_GT(std::abs(gap), 1e-3f)
                    << "the fixture keeps clear of touching exactly, step " << step;
                const bool now = gap < 0;
                if (now && !overlapping[i][j]) {
                    expected.push_back("C" + std::to_string(i) + ">C" + std::to_string(j));
                    expected.push_back("C" + std::to_string(j) + ">C" + std::to_string(i));
                    ++meetings;
                }
                overlapping[i][j] = now;
            }
        }
        journal.clear();
        t.frame(kStep);
        std::sort(journal.begin(), journal.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(journal, expected) << "step " << step;
    }
    EXPECT_GE(meetings, 10);
}

TEST(TriggerContacts2D, AColliderMovedByAParentOrANewParentIsMetWhereItNowIs) {
    Journal journal;
    TestEngine t;
    circle(t, journal, "A", {0, 0});
    SceneObject& carrier = t.object("Carrier");
    moveTo(carrier, {5, 0});
    SceneObject& rider = t.object("Rider", "Untagged", true, &carrier);
    t.add<CircleCollider2D>(rider);
    t.add<ContactRecorder>(rider, [&](ContactRecorder& r) { r.journal = &journal; });
    SceneObject& far = t.object("Far");
    moveTo(far, {0, 50});
    t.frame(kStep);
    EXPECT_TRUE(journal.empty());

    moveTo(carrier, {0.5f, 0});  // the rider's own transform is untouched
    t.frame(kStep);
    EXPECT_EQ(journal, (Journal{"A>Rider", "Rider>A"}));
    journal.clear();

    rider.transform().setParent(&far.transform(), KeepWorldPosition::No);  // off to (0, 50)
    t.frame(kStep);
    rider.transform().setParent(&carrier.transform(), KeepWorldPosition::No);  // back onto A
    t.frame(kStep);
    EXPECT_EQ(journal, (Journal{"A>Rider", "Rider>A"}));
}

TEST(TriggerContacts2D, AHiddenObjectIsNeverReportedAndShowingItReportsAnOverlapGoingOn) {
    Journal journal;
    TestEngine t;
    circle(t, journal, "A", {0, 0});
    SceneObject& b = circle(t, journal, "B", {0.5f, 0});
    b.setActive(false);
    EXPECT_EQ(t.engine().physics().colliderCount(), 1u) << "hiding removes the collider at once";
    t.frame(kStep);
    EXPECT_TRUE(journal.empty());
    b.setActive(true);
    t.frame(kStep);
    EXPECT_EQ(journal, (Journal{"A>B", "B>A"}));
}

// On its first contact, hides or disables the collider of `victim`.
class Spoiler : public Component {
public:
    SceneObject* victim = nullptr;
    bool hideObject = true;

protected:
    void onTriggerContact2D(SceneObject&) override {
        if (!victim) return;
        if (hideObject)
            victim->setActive(false);
        else
            victim->component<CircleCollider2D>()->setEnabled(false);
        victim = nullptr;
    }
};

class SpoiledInTheSameStep : public ::testing::TestWithParam<bool> {};

TEST_P(SpoiledInTheSameStep, AColliderRemovedByAnEarlierHandlerMissesItsLaterContacts) {
    Journal journal;
    TestEngine t;
    // All three overlap; pairs come in joining order: H-X, H-Y, X-Y.
    SceneObject& h = circle(t, journal, "H", {0, 0});
    circle(t, journal, "X", {0.2f, 0});
    SceneObject& y = circle(t, journal, "Y", {0, 0.2f});
    t.add<Spoiler>(h, [&](Spoiler& s) {
        s.victim = &y;
        s.hideObject = GetParam();
    });
    t.frame(kStep);
    EXPECT_EQ(journal, (Journal{"H>X", "X>H"}));
}

INSTANTIATE_TEST_SUITE_P(HideOrDisable, SpoiledInTheSameStep, ::testing::Bool(), [](const auto& testCase) {
    return testCase.param ? "ObjectHidden" : "ColliderDisabled";
});

TEST(TriggerContacts2D, CollidersOfTheSameObjectNeverMeetButEachMeetsOthers) {
    Journal journal;
    TestEngine t;
    SceneObject& a = circle(t, journal, "A", {0, 0});
    t.add<CircleCollider2D>(a);
    t.frame(kStep);
    EXPECT_TRUE(journal.empty());
    circle(t, journal, "B", {0.5f, 0});
    t.frame(kStep);
    EXPECT_EQ(journal, (Journal{"A>B", "B>A", "A>B", "B>A"})) << "one report per two colliders";
}

TEST(TriggerContacts2D, ADestroyedObjectLeavesTheWorld) {
    Journal journal;
    TestEngine t;
    circle(t, journal, "A", {0, 0});
    SceneObject& b = circle(t, journal, "B", {5, 0});
    t.world().destroy(b.ref());
    t.frame(kStep);
    EXPECT_EQ(t.engine().physics().colliderCount(), 1u);
}

// Colliders that forget to leave their world when disabled: once their object is destroyed,
// only the world's handles keep them from being met.
class ForgetfulCircle : public CircleCollider2D {
protected:
    void onDisable() override {}
};
class ForgetfulSphere : public SphereTrigger {
protected:
    void onDisable() override {}
};

TEST(TriggerContacts2D, AColliderDestroyedWithoutLeavingIsDroppedAndNeverMet) {
    Journal journal;
    TestEngine t;
    SceneObject& a = circle(t, journal, "A", {0, 0});
    SceneObject& b = t.object("B");
    moveTo(b, {3, 0});
    t.add<ForgetfulCircle>(b);
    t.frame(kStep);
    t.world().destroy(b.ref());
    t.frame(kStep);
    moveTo(a, {3, 0});  // onto the body B left behind
    t.frame(kStep);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(t.engine().physics().colliderCount(), 1u);
}

TEST(TriggerContacts3D, ATriggerDestroyedWithoutLeavingIsDroppedAndNeverMet) {
    Journal journal;
    TestEngine t;
    SceneObject& a = t.object("A");
    t.add<SphereTrigger>(a);
    t.add<ContactRecorder>(a, [&](ContactRecorder& r) { r.journal = &journal; });
    SceneObject& b = t.object("B");
    b.transform().setPosition({3, 0, 0});
    t.add<ForgetfulSphere>(b);
    t.frame(kStep);
    t.world().destroy(b.ref());
    t.frame(kStep);
    a.transform().setPosition({3, 0, 0});
    t.frame(kStep);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(t.engine().physics3d().triggerCount(), 1u);
}

// On its first contact: hides the other object, builds a new collider object far away and
// destroys its own object.
class Havoc : public Component {
public:
    engine::World* world = nullptr;
    Journal* journal = nullptr;

protected:
    void onTriggerContact2D(SceneObject& other) override {
        if (done_) return;
        done_ = true;
        other.setActive(false);
        SceneObject& made = world->createObject("Made");
        made.transform().setPosition({10, 0, 0});
        world->addComponent<CircleCollider2D>(made);
        world->addComponent<ContactRecorder>(made, [&](ContactRecorder& r) { r.journal = journal; });
        world->destroy(objectRef());
    }

private:
    bool done_ = false;
};

TEST(TriggerContacts2D, AHandlerThatHidesSpawnsAndDestroysDuringDeliveryIsSafe) {
    Journal journal;
    TestEngine t;
    SceneObject& a = circle(t, journal, "A", {0, 0});
    t.add<Havoc>(a, [&](Havoc& h) {
        h.world = &t.world();
        h.journal = &journal;
    });
    circle(t, journal, "B", {0.2f, 0});
    circle(t, journal, "C", {0, 0.2f});
    circle(t, journal, "D", {10, 0.2f});  // where the new object appears
    t.frame(kStep);
    // A meets B first and hides it; B still gets its half of that contact, but not its
    // contact with C. A is only marked for destruction, so it still meets C.
    EXPECT_EQ(journal, (Journal{"A>B", "B>A", "A>C", "C>A"}));
    journal.clear();
    t.frame(kStep);
    EXPECT_EQ(journal, (Journal{"D>Made", "Made>D"})) << "the object made during delivery joins the world";
    EXPECT_EQ(t.engine().physics().colliderCount(), 3u) << "C, D and Made; A is gone, B hidden";
}

TEST(TriggerContacts2D, APositionThatIsNotANumberIsLoggedAndTheColliderWaitsWhereItWas) {
    Journal journal;
    TestEngine t;
    circle(t, journal, "A", {0, 0});
    SceneObject& b = circle(t, journal, "B", {3, 0});
    t.frame(kStep);
    moveTo(b, {std::nanf(""), 0});
    t.frame(kStep);
    EXPECT_TRUE(t.log().contains("not a finite number"));
    EXPECT_TRUE(journal.empty());
    moveTo(b, {0.5f, 0});
    t.frame(kStep);
    EXPECT_EQ(journal, (Journal{"A>B", "B>A"}));
}

struct BoxCase {
    const char* name;
    float degrees;
    Vec2 scale;
    Vec2 circleAt;
    bool meets;
};

class BoxVersusCircle : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxVersusCircle, TheBoxTurnsAndScalesWithItsObject) {
    const BoxCase& c = GetParam();
    Journal journal;
    TestEngine t;
    SceneObject& box = t.object("Box");
    box.transform().setRotation(angleAxis(c.degrees, {0, 0, 1}));
    box.transform().setLocalScale({c.scale, 1});
    t.add<BoxCollider2D>(box, [](BoxCollider2D& b) { b.size = {2, 2}; });
    circle(t, journal, "Ball", c.circleAt, 0.05f);
    t.frame(kStep);
    EXPECT_EQ(journal.size(), c.meets ? 1u : 0u);
}

// A 2x2 box: unturned, its side is 1 from the centre; turned 45 degrees, its corner is 1.41
// out along x and its side is 1 out along the diagonal (0.9, 0.9 is 1.27 out).
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxVersusCircle,
    ::testing::Values(BoxCase{"UnturnedMissesPastItsSide", 0, {1, 1}, {1.3f, 0}, false},
                      BoxCase{"UnturnedMissesJustPastItsSide", 0, {1, 1}, {1.055f, 0}, false},
                      BoxCase{"TurnedReachesWithItsCorner", 45, {1, 1}, {1.3f, 0}, true},
                      BoxCase{"UnturnedCoversItsCorner", 0, {1, 1}, {0.9f, 0.9f}, true},
                      BoxCase{"TurnedMissesTheOldCorner", 45, {1, 1}, {0.9f, 0.9f}, false},
                      BoxCase{"WidenedReachesAlongX", 0, {1.5f, 1}, {1.3f, 0}, true},
                      BoxCase{"FlattenedMissesAlongY", 0, {1, 0.5f}, {0, 0.7f}, false}),
    [](const auto& testCase) { return testCase.param.name; });

// The box's shape is placed and turned where its object now is, not left where it joined.
TEST(TriggerContacts2D, ABoxMovedAndTurnedAfterJoiningMeetsWhereItNowIs) {
    Journal journal;
    TestEngine t;
    SceneObject& box = t.object("Box");
    t.add<BoxCollider2D>(box, [](BoxCollider2D& b) { b.size = {2, 2}; });
    t.add<ContactRecorder>(box, [&](ContactRecorder& r) { r.journal = &journal; });
    circle(t, journal, "Ball", {6.3f, 3}, 0.05f);
    t.frame(kStep);
    ASSERT_TRUE(journal.empty());
    moveTo(box, {5, 3});
    t.frame(kStep);
    EXPECT_TRUE(journal.empty()) << "unturned, its side is 1 from its centre";
    box.transform().setRotation(angleAxis(45.0f, {0, 0, 1}));
    t.frame(kStep);
    EXPECT_EQ(journal, (Journal{"Box>Ball", "Ball>Box"})) << "turned, its corner reaches 1.41";
}

TEST(TriggerContacts2D, GrowingTheScaleGrowsACircleWithoutReportingAgain) {
    Journal journal;
    TestEngine t;
    SceneObject& a = circle(t, journal, "A", {0, 0});
    circle(t, journal, "B", {2, 0});
    t.frame(kStep);
    EXPECT_TRUE(journal.empty());
    a.transform().setLocalScale({1, 3.2f, 1});  // the larger of x and y: radius 1.6
    t.frame(kStep);
    EXPECT_EQ(journal, (Journal{"A>B", "B>A"}));
    a.transform().setLocalScale({1, 4, 1});
    t.frame(kStep);
    EXPECT_EQ(journal.size(), 2u) << "resizing keeps an overlap going on";
}

TEST(TriggerContacts2D, TheSameSceneReportsInTheSameOrder) {
    auto run = [] {
        Journal journal;
        TestEngine t;
        for (int i = 0; i < 6; ++i)
            circle(t, journal, "C" + std::to_string(i), {static_cast<float>(i % 3) * 0.4f, 0}, 0.3f);
        t.frame(kStep);
        return journal;
    };
    const Journal first = run();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(), first);
}

TEST(TriggerContacts3D, SpheresMeetOnceInThreeDimensions) {
    Journal journal;
    TestEngine t;
    auto sphere = [&](std::string name, Vec3 position) -> SceneObject& {
        SceneObject& object = t.object(std::move(name));
        object.transform().setPosition(position);
        t.add<SphereTrigger>(object);
        t.add<ContactRecorder>(object, [&](ContactRecorder& r) { r.journal = &journal; });
        return object;
    };
    sphere("A", {0, 0, 0});
    SceneObject& b = sphere("B", {0, 0, 3});
    t.frame(kStep);
    EXPECT_TRUE(journal.empty()) << "apart in depth only";
    b.transform().setPosition({0, 0, 0.8f});
    t.frame(kStep);
    t.frame(kStep);
    EXPECT_EQ(journal, (Journal{"A>>B", "B>>A"}));
    b.setActive(false);
    EXPECT_EQ(t.engine().physics3d().triggerCount(), 1u);
    b.setActive(true);
    t.frame(kStep);
    EXPECT_EQ(journal.size(), 4u) << "showing it again while overlapping reports again";
}

}  // namespace
}  // namespace orbivore
