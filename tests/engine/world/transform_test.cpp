// The world values a transform keeps: they follow every change of the transform and of its
// parents, and equal the values worked out afresh.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <string>

#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// What a transform's world values should be, worked out afresh from the local values up
// the chain, in the same order of operations as the transform does.
struct Fresh {
    // The recursion ends at the root, and each parent's matrix goes on the left, so a point is
    // scaled, turned and moved by the transform itself before its parents act on it. Swapping any
    // factor gives another matrix as soon as a turn or an uneven scale is involved.
    static Mat4 matrix(const Transform& t) {
        const Mat4 local = glm::translate(Mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                           glm::scale(Mat4(1), t.localScale());
        return t.parent() ? matrix(*t.parent()) * local : local;
    }
    // The local position is taken as a point, with w = 1, so the parents' translations count. The
    // transform's own turn and scale do not enter: they act about its origin and cannot move it.
    static Vec3 position(const Transform& t) {
        return t.parent() ? Vec3(matrix(*t.parent()) * Vec4(t.localPosition(), 1)) : t.localPosition();
    }
    // Quaternion products do not commute, so the parent's turn has to stay on the left.
    static Quat rotation(const Transform& t) {
        return t.parent() ? rotation(*t.parent()) * t.localRotation() : t.localRotation();
    }
    // A component-wise product that ignores the turns in between, and so is not read back from the
    // matrix. With the grandparent at {3, 1, 1}, the parent unscaled and the child at {2, 2, 2},
    // the child gets {6, 2, 2}.
    static Vec3 scale(const Transform& t) {
        return t.parent() ? scale(*t.parent()) * t.localScale() : t.localScale();
    }
};

// The comparisons are exact, without a tolerance. Even an equivalent formula with its products
// grouped differently could round to another last bit and fail here, so a change to the order of
// operations in the transform has to be made in Fresh as well.
void expectFresh(const Transform& t, const std::string& when) {
    EXPECT_EQ(t.position(), Fresh::position(t)) << when;
    EXPECT_EQ(t.rotation(), Fresh::rotation(t)) << when;
    EXPECT_EQ(t.worldScale(), Fresh::scale(t)) << when;
    EXPECT_EQ(t.localToWorld(), Fresh::matrix(t)) << when;
}

struct Change {
    // Serves both as the suffix of the test's name, which GoogleTest limits to letters, digits and
    // underscores, and as the message of a failed comparison.
    const char* name;
    // Gets all three transforms so that one signature fits a change at any level; a case leaves
    // the ones it does not need unnamed.
    std::function<void(Transform& grandparent, Transform& parent, Transform& child)> apply;
};

class KeptWorldValues : public ::testing::TestWithParam<Change> {};

TEST_P(KeptWorldValues, FollowAChangeOfTheTransformOrAnyParent) {
    TestEngine t;
    SceneObject& grandparent = t.object("Grandparent");
    SceneObject& parent = t.object("Parent", "Untagged", true, &grandparent);
    SceneObject& child = t.object("Child", "Untagged", true, &parent);
    // A root outside the family, which shows that a change does not spill over to unrelated
    // objects.
    SceneObject& elsewhere = t.object("Elsewhere");
    grandparent.transform().setPosition({1, 2, 0});
    parent.transform().setLocalPosition({3, 0, 0});
    // The turn matters: without one in the middle of the chain, many wrong orders of
    // multiplication would still give the right answer.
    parent.transform().setLocalRotation(angleAxis(30, {0, 0, 1}));
    child.transform().setLocalPosition({0, 2, 1});
    child.transform().setLocalScale({2, 2, 2});
    elsewhere.transform().setPosition({-5, 0, 0});
    // Read everything once, so every value is kept before the change.
    expectFresh(child.transform(), "before");
    expectFresh(elsewhere.transform(), "before");

    GetParam().apply(grandparent.transform(), parent.transform(), child.transform());
    expectFresh(grandparent.transform(), GetParam().name);
    expectFresh(parent.transform(), GetParam().name);
    expectFresh(child.transform(), GetParam().name);
    // Compared with the literal position set above, because a comparison with Fresh would also
    // pass if the object's local position had been changed.
    EXPECT_EQ(elsewhere.transform().position(), Vec3(-5, 0, 0)) << "an unrelated object stays where it was";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptWorldValues,
    ::testing::Values(
        Change{"GrandparentMoves",
               [](Transform& g, Transform&, Transform&) {
                   g.setPosition({4, -1, 0});
               }},
        Change{"GrandparentTurns",
               [](Transform& g, Transform&, Transform&) {
                   g.rotate({0, 0, 1}, 45, Space::World);
               }},
        Change{"GrandparentScales",
               [](Transform& g, Transform&, Transform&) {
                   // An uneven scale above a turned parent shears the child, which no single scale
                   // vector can express; the world scale is still expected to be the plain
                   // component-wise product.
                   g.setLocalScale({3, 1, 1});
               }},
        Change{"ParentTranslates",
               [](Transform&, Transform& p, Transform&) {
                   p.translate({1, 1, 0}, Space::Local);
               }},
        Change{"ParentTurnsInPlace",
               [](Transform&, Transform& p, Transform&) {
                   p.rotate({0, 0, 1}, 10);
               }},
        Change{"ChildLooksAt",
               [](Transform&, Transform&, Transform& c) {
                   c.lookAt({10, 10, 10});
               }},
        Change{"ChildLeavesItsParent",
               [](Transform&, Transform&, Transform& c) { c.setParent(nullptr, KeepWorldPosition::No); }},
        Change{"ParentIsReparentedKeepingItsPlace",
               [](Transform&, Transform& p, Transform&) { p.setParent(nullptr, KeepWorldPosition::Yes); }},
        Change{"ChildMovesToAnotherParent",
               [](Transform& g, Transform&, Transform& c) { c.setParent(&g, KeepWorldPosition::No); }}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(KeptWorldValues, AChildReadBeforeItsParentChangesTwiceFollowsBothChanges) {
    TestEngine t;
    SceneObject& parent = t.object("Parent");
    SceneObject& child = t.object("Child", "Untagged", true, &parent);
    child.transform().setLocalPosition({1, 0, 0});
    // This read is what makes the child keep a world position that the parent's moves must then
    // invalidate.
    EXPECT_EQ(child.transform().position(), Vec3(1, 0, 0));
    parent.transform().setPosition({0, 5, 0});
    parent.transform().setPosition({0, 7, 0});  // the child's values are already stale
    // The parent's last position counts: {0, 7, 0} plus the child's {1, 0, 0}.
    EXPECT_EQ(child.transform().position(), Vec3(1, 7, 0));
    EXPECT_EQ(parent.transform().position(), Vec3(0, 7, 0));
    parent.transform().setPosition({2, 7, 0});  // only the parent was read since
    // {2, 7, 0} plus {1, 0, 0}; a child that had missed the third move would still answer {1, 7,
    // 0}.
    EXPECT_EQ(child.transform().position(), Vec3(3, 7, 0));
}

}  // namespace
}  // namespace orbivore
