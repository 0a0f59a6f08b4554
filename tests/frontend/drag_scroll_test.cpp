// Dragging the carousel's strip with the pointer or a finger.

#include <gtest/gtest.h>

#include "frontend/drag_scroll.h"
#include "platform/widgets.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// The swipe area and the strip are siblings on one canvas: DragScroll sits on the area, receives
// the pointer there and moves the strip through its content reference.
class DragScrollTest : public ::testing::Test {
protected:
    DragScrollTest() {
        SceneObject& canvas = t.object("Canvas");
        t.add<Canvas>(canvas);
        SceneObject& strip = t.object("Strip", "Untagged", true, &canvas);
        stripRect = &t.add<RectTransform>(strip, [](RectTransform& r) { r.size = {10, 10}; });
        SceneObject& area = t.object("SwipeArea", "Untagged", true, &canvas);
        t.add<RectTransform>(area, [](RectTransform& r) { r.size = {1280, 300}; });
        // Alpha 0 makes the area invisible, yet the drags below still land on it.
        t.add<Image>(area, [](Image& i) { i.color = {0, 0, 0, 0}; });
        t.add<PointerEvents>(area);
        drag =
            &t.add<DragScroll>(area, [&](DragScroll& d) { d.content = strip.componentRef<RectTransform>(); });
    }
    // Runs one frame with the pointer at the given place. A 0 means no button change, so a pressed
    // button stays down over the following calls until one passes it as released.
    void pointer(Vec2 at, int pressed = 0, int released = 0) {
        engine::InputFrame input;
        input.pointer = at;
        if (pressed) input.keysPressed = {pressed};
        if (released) input.keysReleased = {released};
        t.frame(1.0f / 60, input);
    }

    TestEngine t;
    RectTransform* stripRect = nullptr;
    DragScroll* drag = nullptr;
};

TEST_F(DragScrollTest, TheStripFollowsThePointerSidewaysFromWhereTheDragBeganUntilTheRelease) {
    stripRect->anchoredPosition.x = -300;
    pointer({640, 360}, keys::Mouse0);
    pointer({650, 380});  // past the interface's 5-pixel threshold: the drag begins here
    ASSERT_TRUE(drag->dragging());
    EXPECT_FLOAT_EQ(stripRect->anchoredPosition.x, -300) << "no jump at the begin";
    // Measured from 650, where the drag began, not from the press at 640: 500 - 650 = -150, and
    // -300 - 150 = -450.
    pointer({500, 300});
    EXPECT_FLOAT_EQ(stripRect->anchoredPosition.x, -450);
    EXPECT_FLOAT_EQ(stripRect->anchoredPosition.y, 0) << "up and down are ignored";
    pointer({500, 300}, 0, keys::Mouse0);
    // The button is up by now, so this move of 400 pixels must leave the strip alone.
    pointer({900, 300});
    EXPECT_FALSE(drag->dragging());
    EXPECT_FLOAT_EQ(stripRect->anchoredPosition.x, -450);
}

TEST_F(DragScrollTest, OnAScaledCanvasTheStripStillMovesWithThePointer) {
    t.world().findByName("Canvas")->component<Canvas>()->referenceSize = {640, 360};  // 2 pixels a unit
    const float before = stripRect->screenPivot().x;
    pointer({640, 360}, keys::Mouse0);
    pointer({650, 360});
    // From 650 to 450 is -200 pixels. At 2 pixels a unit the anchored position has to change by
    // only -100, which is why the check compares screen positions.
    pointer({450, 360});
    EXPECT_FLOAT_EQ(stripRect->screenPivot().x, before - 200) << "under the finger, pixel for pixel";
    pointer({450, 360}, 0, keys::Mouse0);
}

TEST_F(DragScrollTest, AClickIsNoDrag) {
    // Press and release happen at one place, so the threshold is never passed and the later move
    // finds no button down.
    t.clickAt({640, 360});
    pointer({900, 360});
    EXPECT_FALSE(drag->dragging());
    EXPECT_FLOAT_EQ(stripRect->anchoredPosition.x, 0);
}

}  // namespace
}  // namespace orbivore
