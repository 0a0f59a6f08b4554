// `TimerDestroy`: an object that removes itself.

#include <gtest/gtest.h>

#include "arena/timer_destroy.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Follows TimerDestroy through its two waits: one interval from the start step until Hide runs,
// and another until the object goes. The tests step the clock in quarter seconds, exact in binary,
// and watch an ObjectRef, which turns false once the object is removed.
TEST(TimerDestroy, RemovesItsObjectTwiceTheIntervalAfterItFirstBecameActive) {
    TestEngine t;
    SceneObject& bonus = t.object("hola", "hola", false);
    t.add<TimerDestroy>(bonus, [](TimerDestroy& d) { d.interval = 1.5f; });
    ObjectRef ref = bonus.ref();
    t.frames(4, 0.25f);
    ASSERT_TRUE(ref) << "nothing counts while the object is hidden";
    bonus.setActive(true);
    t.frame(0.25f);  // the start step, at game time 1.25
    const double shownAt = t.clock().time();
    // Stops one frame before the deadline: shown at 1.25 and due at 4.25, the loop ends at 4.0
    // with the object still there.
    while (t.clock().time() + 0.25 < shownAt + 3)
        t.frame(0.25f);
    EXPECT_TRUE(ref) << "still there at " << t.clock().time();
    t.frame(0.25f);
    EXPECT_DOUBLE_EQ(t.clock().time(), shownAt + 3);
    EXPECT_FALSE(ref);
}

TEST(TimerDestroy, AnObjectHiddenWhenHideFallsDueIsStillRemovedOnceShownAgain) {
    TestEngine t;
    SceneObject& bonus = t.object("hola", "hola");
    t.add<TimerDestroy>(bonus, [](TimerDestroy& d) { d.interval = 1.5f; });
    ObjectRef ref = bonus.ref();
    t.frame(0.25f);  // the start step, at 0.25: Hide falls due at 1.75
    bonus.setActive(false);
    t.frames(12, 0.25f);  // 3.25
    ASSERT_TRUE(ref);
    bonus.setActive(true);
    t.frame(0.25f);  // 3.5: Hide runs now, and the object goes a further interval later
    const double shownAt = t.clock().time();
    // Only the second interval is left: from 3.5 the object is due at 5.0, and the loop ends at
    // 4.75.
    while (t.clock().time() + 0.25 < shownAt + 1.5)
        t.frame(0.25f);
    EXPECT_TRUE(ref) << "still there at " << t.clock().time();
    t.frame(0.25f);
    EXPECT_DOUBLE_EQ(t.clock().time(), shownAt + 1.5);
    EXPECT_FALSE(ref);
}

TEST(TimerDestroy, HideBoundToAButtonDestroysAfterOneInterval) {
    TestEngine t;
    SceneObject& panel = t.object("Panel");
    auto& timer = t.add<TimerDestroy>(panel, [](TimerDestroy& d) { d.interval = 0.5f; });
    ObjectRef ref = panel.ref();
    // Called directly, Hide skips the first wait, so the object goes after two frames of 0.25.
    timer.Hide();
    t.frame(0.25f);
    EXPECT_TRUE(ref);
    t.frame(0.25f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace orbivore
