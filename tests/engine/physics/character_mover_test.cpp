// The character mover: an upright capsule moved by a displacement among solid boxes. It stops
// at them, slides along them, stands on ground and says so, and moves the same way every run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Takes the box by its middle and its full size, so each face lies half a size from the center: a
// center at x = 2.5 with a width of 1 puts the near face at x = 2.
SceneObject& solid(TestEngine& t, std::string name, Vec3 center, Vec3 size) {
    SceneObject& object = t.object(std::move(name));
    object.transform().setPosition(center);
    t.add<SolidBox>(object, [&](SolidBox& box) { box.size = size; });
    return object;
}

// A capsule 2 high and 1 wide whose bottom is at `feet`.
CharacterMover& runner(TestEngine& t, Vec3 feet) {
    SceneObject& object = t.object("Runner", "Player");
    object.transform().setPosition(feet);
    // Raises the capsule's middle 1 above the object's position. Half of its height of 2 then
    // reaches down to that position, so the tests can read it as the feet.
    return t.add<CharacterMover>(object, [](CharacterMover& mover) { mover.center = {0, 1, 0}; });
}

// A floor whose top is at y = 0.
void floor(TestEngine& t) {
    // The middle lies half the thickness of 1 below zero, which puts the top face at y = 0.
    solid(t, "Ground", {0, -0.5f, 0}, {40, 1, 40});
}

TEST(CharacterMover, FallingOntoTheGroundStopsOnItAndStandsThere) {
    TestEngine t;
    floor(t);
    CharacterMover& mover = runner(t, {0, 3, 0});
    EXPECT_FALSE(mover.move({0, -1, 0}).below) << "still in the air";
    // The first move brought the feet from 3 to 2, so only 2 of the 5 asked for here can be
    // travelled.
    const MoveContacts landed = mover.move({0, -5, 0});
    EXPECT_TRUE(landed.below);
    EXPECT_FALSE(landed.sides);
    EXPECT_TRUE(mover.isGrounded());
    EXPECT_NEAR(mover.transform().position().y, 0, mover.skinWidth);
    EXPECT_GE(mover.transform().position().y, 0) << "never sunk into the ground";

    // Standing: a small downward push each frame keeps it grounded without sinking.
    for (int frame = 0; frame < 100; ++frame)
        mover.move({0, -20.0f / 3600, 0});
    // The hundred pushes add up to about 0.56 downward, so even a small part of each getting
    // through would show in the height below.
    EXPECT_TRUE(mover.isGrounded());
    EXPECT_NEAR(mover.transform().position().y, 0, mover.skinWidth);
    EXPECT_GE(mover.transform().position().y, 0);

    mover.move({0, 1, 0});
    EXPECT_FALSE(mover.isGrounded()) << "a jump leaves the ground";
}

TEST(CharacterMover, RunningAlongTheGroundSlidesOverItAndStaysGrounded) {
    TestEngine t;
    floor(t);
    CharacterMover& mover = runner(t, {0, 0.005f, 0});
    // The downward 0.1 is more than the gap of 0.005, so the mover meets the ground during this
    // move; the 3 and 4 across it must still come out whole.
    const MoveContacts contacts = mover.move({3, -0.1f, 4});
    EXPECT_TRUE(contacts.below);
    EXPECT_NEAR(mover.transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(mover.transform().position().z, 4, 1e-4f);
    EXPECT_GE(mover.transform().position().y, 0);
}

TEST(CharacterMover, MovingAslantIntoAWallStopsAtItAndSlidesAlongIt) {
    TestEngine t;
    floor(t);
    solid(t, "Wall", {2.5f, 1, 0}, {1, 4, 40});  // its face at x = 2
    CharacterMover& mover = runner(t, {0, 0.005f, 0});
    // The wall stops the x part at 1.5, half the capsule's width short of the face at 2, while the
    // z part of 3 has nothing in its way.
    const MoveContacts contacts = mover.move({4, 0, 3});
    EXPECT_TRUE(contacts.sides);
    const Vec3 at = mover.transform().position();
    EXPECT_NEAR(at.x, 2 - 0.5f, mover.skinWidth) << "the capsule's side rests on the wall's face";
    EXPECT_LE(at.x, 1.5f + 1e-4f);
    EXPECT_NEAR(at.z, 3, 1e-3f) << "the move along the wall is kept whole";

    // Straight into it: no farther, and nothing along it.
    mover.move({1, 0, 0});
    EXPECT_NEAR(mover.transform().position().x, at.x, 1e-4f);
    EXPECT_NEAR(mover.transform().position().z, at.z, 1e-4f);
}

TEST(CharacterMover, AFastMoveNeverPassesThroughAThinWall) {
    TestEngine t;
    solid(t, "Pane", {5, 1, 0}, {0.05f, 4, 4});
    CharacterMover& mover = runner(t, {0, 0, 0});
    // The pane is 0.05 thick and the move 100 long, so testing only the place where the move ends
    // would miss it. The whole path has to be swept.
    mover.move({100, 0, 0});
    EXPECT_LT(mover.transform().position().x, 5);
}

TEST(CharacterMover, AMoverPutInsideABoxStepsOutOfItTheShortWay) {
    TestEngine t;
    floor(t);
    CharacterMover& mover = runner(t, {0, -0.3f, 0});  // sunk 0.3 into the ground
    // Even a move of zero resolves an overlap. Up is the short way, 0.3, while the sides of the
    // ground are about 20 away.
    const MoveContacts contacts = mover.move({0, 0, 0});
    EXPECT_TRUE(contacts.below);
    EXPECT_GE(mover.transform().position().y, 0);
    EXPECT_NEAR(mover.transform().position().x, 0, 1e-5f);
}

TEST(CharacterMover, ACornerStopsItOnBothFaces) {
    TestEngine t;
    floor(t);
    solid(t, "East", {2.5f, 1, 0}, {1, 4, 40});
    solid(t, "North", {0, 1, 2.5f}, {40, 4, 1});
    CharacterMover& mover = runner(t, {0, 0.005f, 0});
    // Both faces lie at 2, so x and z each end near 1.5. After sliding off one wall the rest of
    // the move must still be checked against the other.
    mover.move({5, 0, 7});
    const Vec3 at = mover.transform().position();
    EXPECT_NEAR(at.x, 1.5f, 0.02f);
    EXPECT_NEAR(at.z, 1.5f, 0.02f);
}

TEST(CharacterMover, TheSameMovesGiveTheSamePlaceEveryRun) {
    auto run = [] {
        TestEngine t;
        floor(t);
        solid(t, "Wall", {2.5f, 1, 0}, {1, 4, 40});
        solid(t, "Step", {0, 0.25f, 3}, {4, 0.5f, 1});
        CharacterMover& mover = runner(t, {0, 1, 0});
        // A fixed seed and a new engine for each run, so both runs make the same 200 moves. The
        // braces in the call below also fix the order of the three draws as x, y, z, which plain
        // function arguments would not.
        Random random(7);
        for (int i = 0; i < 200; ++i)
            mover.move({random.range(-0.3f, 0.5f), random.range(-0.4f, 0.2f), random.range(-0.3f, 0.5f)});
        return mover.transform().position();
    };
    const Vec3 first = run();
    // Compared exactly, without a tolerance: a difference in the last bit counts as a different
    // run.
    EXPECT_EQ(run(), first);
}

TEST(CharacterMover, AHiddenMoverStaysPutAndSaysWhyOnce) {
    TestEngine t;
    CharacterMover& mover = runner(t, {0, 0, 0});
    mover.object().setActive(false);
    mover.move({1, 0, 0});
    mover.move({1, 0, 0});
    EXPECT_EQ(mover.transform().position(), Vec3(0, 0, 0));
    // Two refused moves, one warning, so a hidden mover that is moved every frame does not fill
    // the log.
    EXPECT_EQ(t.log().count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace orbivore
