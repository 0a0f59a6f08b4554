// The field fence: objects of its tag that crossed an edge of the play field go back onto it.

#include "arena/field_fence.h"

#include <gtest/gtest.h>

#include "arena/catalogue.h"
#include "battle/random_debris_new.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Puts a FieldFence over a play field centred off the origin, so that the left and right edges
// differ, and checks where objects stand after whole engine frames. FenceScene builds the engine,
// the field and then the fence in member order, because the fence's setup takes a reference to the
// field. The tests add tagged objects through place(), run frames and read the positions back.
struct FenceScene {
    TestEngine t;
    SceneObject& field = t.field({1, 0}, {10, 6});  // x from -4 to 6, y from -3 to 3
    FieldFence& fence = t.add<FieldFence>(t.object("Fence"), [&](FieldFence& f) {
        f.Grille = field.ref();
        f.Tag = std::string(tags::Debris);
    });
    SceneObject& place(std::string_view tag, Vec3 at) {
        SceneObject& o = t.object("placed", std::string(tag));
        o.transform().setPosition(at);
        return o;
    }
};

TEST(FieldFence, PutsObjectsOfItsTagThatCrossedAnEdgeBackOnItAndLeavesTheRest) {
    FenceScene s;
    // Outside on x alone: 9 comes back to the edge at 6 while y stays 1. The next rock is outside
    // on both axes, so each is corrected on its own.
    SceneObject& east = s.place(tags::Debris, {9, 1, 0});
    SceneObject& southWest = s.place(tags::Debris, {-7, -8, 0.5f});
    SceneObject& inside = s.place(tags::Debris, {2, 2, 0});
    SceneObject& food = s.place(tags::Food2, {20, 0, 0});
    s.t.frame();
    EXPECT_EQ(east.transform().position(), Vec3(6, 1, 0));
    EXPECT_EQ(southWest.transform().position(), Vec3(-4, -3, 0.5f)) << "the depth is kept";
    EXPECT_EQ(inside.transform().position(), Vec3(2, 2, 0));
    EXPECT_EQ(food.transform().position(), Vec3(20, 0, 0)) << "other tags roam free";
}

TEST(FieldFence, ARoamingRockNeverLeavesTheField) {
    FenceScene s;
    // Starts half a unit from both the right and the top edge, with the position checked after
    // every frame.
    SceneObject& rock = s.place(tags::Debris, {5.5f, 2.5f, 0});
    s.t.add<RandomDebrisNew>(rock);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        s.t.frame();
        const Vec3 p = rock.transform().position();
        ASSERT_TRUE(p.x >= -4 && p.x <= 6 && p.y >= -3 && p.y <= 3) << "frame " << frame;
    }
}

TEST(FieldFence, WithoutAPlayFieldItKeepsNothingInAndSaysWhatToSetOnce) {
    FenceScene s;
    // Cleared before the first frame, so the fence never runs with a field.
    s.fence.Grille = {};
    SceneObject& far = s.place(tags::Debris, {50, 0, 0});
    s.t.frames(3);
    EXPECT_EQ(far.transform().position(), Vec3(50, 0, 0));
    EXPECT_EQ(s.t.log().count(LogLevel::Warning), 1);
    EXPECT_TRUE(s.t.log().contains("FieldFence: the play field (Grille) is missing"));
}

}  // namespace
}  // namespace orbivore
