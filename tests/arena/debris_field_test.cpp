// The debris field every mover variant lays at the start of play.

#include <gtest/gtest.h>

#include "mover_scene.h"
#include "platform/random.h"

namespace orbivore {
namespace {

using testing::FieldPlacement;
using testing::MoverScene;

template <class Mover>
class DebrisField : public ::testing::Test {};

using Variants = ::testing::Types<Move, Movenew, moveFinal>;
TYPED_TEST_SUITE(DebrisField, Variants);

// `Movenew` runs its repeating call at 0.001 s, so a handful of frames lays any field.
constexpr int kFramesToLayTheField = 10;

TYPED_TEST(DebrisField, HoldsThirtyOneCopiesByDefaultAndThenStops) {
    MoverScene<TypeParam> s;
    s.begin();
    s.frames(kFramesToLayTheField);
    EXPECT_EQ(s.t.world().count(tags::Debris), 31u);
    EXPECT_EQ(s.mover->DebrisCount, 31);
    // The repeating call has ended itself; if it were still pending, later frames could go on
    // laying copies.
    EXPECT_FALSE(s.mover->callPending("Generate"));
}

// The count is compared after a copy is laid, so the first copy comes whatever the limit: with 0
// as with 1, laying stops at a count of 1.
TYPED_TEST(DebrisField, ACountOfZeroOrOneStillYieldsOneCopy) {
    for (int max : {0, 1}) {
        MoverScene<TypeParam> s([max](TypeParam& m) { m.maxDebrisCount = max; });
        s.begin();
        s.frames(kFramesToLayTheField);
        EXPECT_EQ(s.t.world().count(tags::Debris), 1u) << "maxDebrisCount " << max;
        EXPECT_EQ(s.mover->DebrisCount, 1);
    }
}

TYPED_TEST(DebrisField, CopiesLieInTheFieldAtZOutsideTheExclusionRadiusWithNoRotation) {
    const float radius = MoverScene<TypeParam>::Traits::constants.exclusionRadius;
    // A field hardly bigger than the excluded disc, off the orb's plane: many draws fail.
    MoverScene<TypeParam> s([](TypeParam& m) { m.maxDebrisCount = 200; }, FieldPlacement{{1, 0}, {12, 12}},
                            {0, 0, 0.5f});
    s.begin();
    s.frames(kFramesToLayTheField * 2);
    const std::vector<ObjectRef> copies = s.t.world().findAll(tags::Debris);
    ASSERT_EQ(copies.size(), 200u);
    for (const ObjectRef& copy : copies) {
        const Vec3 p = copy->transform().position();
        // The orb sits at z 0.5 and the copies at 0, so the distance is taken in three dimensions.
        // The field is 12 wide around x = 1, hence the bounds of -5 to 7 for x and -6 to 6 for y.
        EXPECT_GE(distance(p, Vec3(0, 0, 0.5f)), radius);
        EXPECT_EQ(p.z, 0);
        EXPECT_GE(p.x, -5);
        EXPECT_LE(p.x, 7);
        EXPECT_GE(p.y, -6);
        EXPECT_LE(p.y, 6);
        EXPECT_EQ(copy->transform().rotation(), identityRotation());
    }
}

TYPED_TEST(DebrisField, EachCopyTakesTheFirstDrawFarEnoughWithXDrawnBeforeY) {
    const float radius = MoverScene<TypeParam>::Traits::constants.exclusionRadius;
    MoverScene<TypeParam> s([](TypeParam& m) { m.maxDebrisCount = 12; }, FieldPlacement{{0, 0}, {10, 16}});
    s.begin();
    s.frames(kFramesToLayTheField);

    // The engine's generator is seeded with 1 and nothing else draws from it here.
    Random replay(1);
    std::vector<Vec3> expected;
    // A refused pair still uses up two draws, so the replay has to draw x and y each round as the
    // mover does; one draw more or less would shift the copies after it. The comparison by index
    // also needs `findAll` to return the copies in the order they were laid.
    while (expected.size() < 12) {
        const float x = replay.range(-5, 5);
        const float y = replay.range(-8, 8);
        if (distance(Vec3(x, y, 0), Vec3(0)) >= radius) expected.push_back({x, y, 0});
    }
    const std::vector<ObjectRef> copies = s.t.world().findAll(tags::Debris);
    ASSERT_EQ(copies.size(), expected.size());
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(copies[i]->transform().position(), expected[i]) << "copy " << i;
}

// The farthest corner of a 2 by 2 field is about 1.41 from the orb, inside the radius, so no draw
// can succeed. A skipped copy still raises `DebrisCount`; otherwise the count would never reach 3
// and the call would repeat for good.
TYPED_TEST(DebrisField, AFieldWhollyInsideTheExclusionRadiusSkipsEachCopyWithAWarningAndStillEnds) {
    MoverScene<TypeParam> s([](TypeParam& m) { m.maxDebrisCount = 3; }, FieldPlacement{{0, 0}, {2, 2}});
    s.begin();
    s.frames(kFramesToLayTheField);
    EXPECT_EQ(s.t.world().count(tags::Debris), 0u);
    EXPECT_EQ(s.mover->DebrisCount, 3);
    EXPECT_FALSE(s.mover->callPending("Generate"));
    EXPECT_EQ(s.t.log().count(LogLevel::Warning), 3);
    EXPECT_TRUE(s.t.log().contains("Enlarge the play field (Grille) or move the orb"));
}

// Without a field no copy can be counted, so the call has to be cancelled at the first failure;
// left pending, it would warn again each time.
TYPED_TEST(DebrisField, AMissingPlayFieldIsReportedOnceAndLaysNothing) {
    MoverScene<TypeParam> s([](TypeParam& m) { m.Grille = ObjectRef(); });
    s.begin();
    s.frames(kFramesToLayTheField);
    EXPECT_EQ(s.t.world().count(tags::Debris), 0u);
    EXPECT_FALSE(s.mover->callPending("Generate"));
    EXPECT_EQ(s.t.log().count(LogLevel::Warning), 1);
    EXPECT_TRUE(s.t.log().contains("give Grille a sprite"));
}

}  // namespace
}  // namespace orbivore
