// The 3D colliders that meet: sphere and box triggers and character movers report a contact
// once when they start to overlap, whatever the pair of shapes; solid boxes report none.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/physics/volumes3d.h"
#include "platform/physics.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;
using Journal = std::vector<std::string>;

// Checks which 3D collider pairs report contacts, how a turned and scaled box is measured in the
// world, and that a position which is not a number overlaps nothing. The contact tests build
// objects through one helper, move them by setting positions, then run frames, since contacts
// reach the journal while a frame runs. The last two tests call the geometry functions directly
// and need no frames.
constexpr float kStep = 0.02f;

class ContactRecorder : public Component {
public:
    // Set while the component is being added and followed without a null check. The tests declare
    // the journal before the engine, so it is destroyed after the engine and outlives the
    // recorders.
    Journal* journal = nullptr;

protected:
    void onTriggerContact3D(SceneObject& other) override {
        journal->push_back(object().name() + ">>" + other.name());
    }
};

enum class Shape { Sphere, Box, Capsule, Solid };

// A unit-wide collider of the given shape at `position`, with a recorder.
SceneObject& collider(TestEngine& t, Journal& journal, Shape shape, std::string name, Vec3 position) {
    SceneObject& object = t.object(std::move(name));
    object.transform().setPosition(position);
    switch (shape) {
        case Shape::Sphere:
            t.add<SphereTrigger>(object);
            break;
        case Shape::Box:
            t.add<BoxTrigger>(object);
            break;
        case Shape::Capsule:
            t.add<CharacterMover>(object);
            break;
        case Shape::Solid:
            t.add<SolidBox>(object);
            break;
    }
    // Solid boxes get a recorder too, so an empty journal shows that no contact was delivered, not
    // that nobody was listening.
    t.add<ContactRecorder>(object, [&](ContactRecorder& r) { r.journal = &journal; });
    return object;
}

struct PairCase {
    std::string name;
    Shape first, second;
    Vec3 apart;     // where the second waits, out of reach
    Vec3 touching;  // where it overlaps the first
};

TEST(Colliders3D, EveryPairOfShapesThatMeetReportsItsOverlapOnceToBoth) {
    // The distances sit just either side of touching. For the box's corner at (0.5, 0.5, 0.5), a
    // sphere of radius 0.5 centred at 0.9 on each axis is 0.69 away and misses, though its bounds
    // overlap the box; at 0.7 it is 0.35 away and meets. The capsule reaches 1 up and 0.5
    // sideways, so a box above it meets below a height of 1.5.
    const std::vector<PairCase> cases = {
        {"box and box, corner to corner", Shape::Box, Shape::Box, {1.1f, 1.1f, 1.1f}, {0.9f, 0.9f, 0.9f}},
        {"box and sphere, by the box's face", Shape::Box, Shape::Sphere, {0, 0, 1.1f}, {0, 0, 0.9f}},
        {"box and sphere, not by the box's corner",
         Shape::Box,
         Shape::Sphere,
         {0.9f, 0.9f, 0.9f},
         {0.7f, 0.7f, 0.7f}},
        {"capsule and box, by the capsule's top", Shape::Capsule, Shape::Box, {0, 1.6f, 0}, {0, 1.4f, 0}},
        {"capsule and box, by its side", Shape::Capsule, Shape::Box, {1.1f, 0, 0}, {0.9f, 0, 0}},
        {"capsule and sphere", Shape::Capsule, Shape::Sphere, {0, 0, 1.1f}, {0, 0.4f, 0.9f}},
        {"capsule and capsule", Shape::Capsule, Shape::Capsule, {1.1f, 1, 0}, {0.9f, 1, 0}},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        // A new engine for each case keeps colliders and contacts of one pair out of the next.
        TestEngine t;
        collider(t, journal, c.first, "A", {0, 0, 0});
        SceneObject& b = collider(t, journal, c.second, "B", c.apart);
        t.frame(kStep);
        EXPECT_TRUE(journal.empty());
        b.transform().setPosition(c.touching);
        t.frame(kStep);
        // The second frame without a move would add entries if a continuing overlap were reported
        // again.
        t.frame(kStep);
        EXPECT_EQ(journal, (Journal{"A>>B", "B>>A"}));
        b.transform().setPosition(c.apart);
        // The frame spent apart is needed: without it the engine would never see the pair
        // separate, and the overlap would simply go on.
        t.frame(kStep);
        b.transform().setPosition(c.touching);
        t.frame(kStep);
        EXPECT_EQ(journal.size(), 4u) << "leaving and overlapping again reports again";
    }
}

TEST(Colliders3D, SolidBoxesReportNothingToWhatTouchesThem) {
    Journal journal;
    TestEngine t;
    SceneObject& ground = collider(t, journal, Shape::Solid, "Ground", {0, 0, 0});
    // Stretched to 20 along x, the ground spans -10 to 10 and lies under all four shapes.
    ground.transform().setLocalScale({20, 1, 1});
    // The loop adds 3 before each use, giving x = -3, 0, 3 and 6: far enough apart that the
    // unit-wide shapes meet only the ground.
    float x = -6;
    for (Shape shape : {Shape::Sphere, Shape::Box, Shape::Capsule, Shape::Solid})
        collider(t, journal, shape, "On it", {x += 3, 0.5f, 0});
    t.frames(3, kStep);
    EXPECT_TRUE(journal.empty());
    // The ground and the last shape are the two solids; sphere, box and capsule count as triggers,
    // the character mover included.
    EXPECT_EQ(t.engine().physics3d().solidCount(), 2u);
    EXPECT_EQ(t.engine().physics3d().triggerCount(), 3u);
}

TEST(Colliders3D, ABoxTurnedAQuarterTakesItsTurnedShapeAndAScaledOneItsScale) {
    TestEngine t;
    SceneObject& object = t.object("Plank");
    object.transform().setPosition({1, 2, 3});
    object.transform().setLocalRotation(angleAxis(90, {0, 1, 0}));
    object.transform().setLocalScale({2, 1, 1});
    // The size is scaled before it is turned: 4 x 2 gives 8 along x, which the quarter turn lays
    // along z, from -1 to 7 around the centre at 3.
    const engine::Box3 box = engine::worldBox(object.transform(), {0, 0, 0}, {4, 1, 1});
    EXPECT_NEAR(box.min.x, 0.5f, 1e-5f) << "one deep along z, turned onto x";
    EXPECT_NEAR(box.max.x, 1.5f, 1e-5f);
    EXPECT_NEAR(box.min.z, 3 - 4, 1e-5f) << "eight long along x, turned onto z";
    EXPECT_NEAR(box.max.z, 3 + 4, 1e-5f);
    EXPECT_NEAR(box.min.y, 1.5f, 1e-5f);
}

TEST(Colliders3D, AVolumeAtAPositionThatIsNotANumberNeverOverlaps) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const engine::Volume3D lost{{{nan, 0, 0}, {nan, 0, 0}}, 1};
    const engine::Volume3D here{{{0, 0, 0}, {0, 0, 0}}, 1};
    // Comparisons with NaN are false, so the outcome depends on how the test is phrased; both
    // argument orders are tried because either volume may be the lost one.
    EXPECT_FALSE(engine::overlaps(lost, here));
    EXPECT_FALSE(engine::overlaps(here, lost));
}

}  // namespace
}  // namespace orbivore
