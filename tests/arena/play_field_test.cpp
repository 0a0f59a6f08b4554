// Random points of the play field.

#include "arena/play_field.h"

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Checks how random points are drawn from a box and how the box is read from a field's sprite. Two
// generators with the same seed make the draw order visible: the replay asks for x first, so
// drawing y first would give other numbers.
TEST(PlayField, XIsDrawnBeforeYAndZIsZero) {
    const Bounds box{{-5, -2, 3}, {5, 2, 4}};
    Random drawn(42);
    Random replay(42);
    const Vec3 point = randomPointIn(box, drawn);
    EXPECT_FLOAT_EQ(point.x, replay.range(-5, 5));
    EXPECT_FLOAT_EQ(point.y, replay.range(-2, 2));
    EXPECT_EQ(point.z, 0);
}

TEST(PlayField, AFlatBoxYieldsItsEdgeExactly) {
    Random random(3);
    // Minimum and maximum coincide, so every draw must give that value.
    EXPECT_EQ(randomPointIn({{2, -1, 0}, {2, -1, 0}}, random), Vec3(2, -1, 0));
}

TEST(PlayField, BoundsComeFromTheSpriteAsItIsNow) {
    TestEngine t;
    SceneObject& grille = t.field({1, 0}, {10, 4});
    ASSERT_TRUE(playFieldBounds(grille.ref()));
    // Centre 1 with width 10 spans -4 to 6; moved to 11, the right edge becomes 16.
    EXPECT_EQ(playFieldBounds(grille.ref())->min, Vec3(-4, -2, 0));
    grille.transform().setPosition({11, 0, 0});
    EXPECT_EQ(playFieldBounds(grille.ref())->max, Vec3(16, 2, 0));
}

TEST(PlayField, NoBoundsWithoutASpriteOrObject) {
    TestEngine t;
    EXPECT_FALSE(playFieldBounds(t.object("Bare").ref()));
    EXPECT_FALSE(playFieldBounds(ObjectRef{}));
}

}  // namespace
}  // namespace orbivore
