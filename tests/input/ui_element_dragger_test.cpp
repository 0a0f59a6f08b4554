// Dragging interface elements tagged "UIDrag" with the "Fire" button: what can be picked
// up, how it follows the pointer, and drags that end without their element.

#include <gtest/gtest.h>

#include "input/ui_element_dragger.h"
#include "platform/widgets.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Drives a dragger frame by frame with a pointer position and button edges, then reads back where
// an element's pivot went and whether a drag is on. The fixture owns one canvas and one dragger;
// element() hangs rectangles on that canvas and frame() sends a single input snapshot. A drag runs
// from a Down frame through None frames to an Up frame, while Click puts both edges into one
// frame.
enum class Fire { None, Down, Up, Click };

class DraggerTest : public ::testing::Test {
protected:
    DraggerTest() : t(1, testing::gameConfiguration()) {
        t.add<Canvas>(canvas);
        dragger = &t.add<UIElementDragger>(t.object("Dragger"));
    }
    // A 100 x 100 element centred at `at`, with an image unless told otherwise.
    SceneObject& element(std::string name, Vec2 at, std::string tag = "UIDrag", bool image = true) {
        SceneObject& o = t.object(std::move(name), std::move(tag), true, &canvas);
        t.add<RectTransform>(o, [&](RectTransform& r) {
            // With both anchors in one corner, anchoredPosition is an offset from that corner, so
            // `at` can be compared directly with pivot().
            r.anchorMin = r.anchorMax = {0, 0};
            r.anchoredPosition = at;
            r.size = {100, 100};
        });
        if (image)
            t.add<Image>(o);
        else
            t.add<Button>(o);
        return o;
    }
    void frame(Vec2 pointer, Fire fire = Fire::None) {
        engine::InputFrame input;
        input.pointer = pointer;
        // Presses and releases are sent only in the frame they happen. A None frame carries
        // neither, so the dragger has to remember that a drag is on.
        if (fire == Fire::Down || fire == Fire::Click) input.keysPressed = {keys::Mouse0};
        if (fire == Fire::Up || fire == Fire::Click) input.keysReleased = {keys::Mouse0};
        t.frame(1.0f / 60, input);
    }
    static Vec2 pivot(const SceneObject& o) { return o.component<RectTransform>()->screenPivot(); }

    // Must be declared before canvas, whose initialiser calls t.object().
    TestEngine t;
    SceneObject& canvas = t.object("Canvas");
    UIElementDragger* dragger = nullptr;
};

TEST_F(DraggerTest, ADraggableElementFollowsThePointerUntilReleasedAndLetsThePointerThroughMeanwhile) {
    SceneObject& card = element("Card", {200, 200});
    frame({210, 190}, Fire::Down);
    EXPECT_TRUE(dragger->dragging);
    EXPECT_EQ(pivot(card), Vec2(210, 190)) << "the pivot jumps under the pointer";
    EXPECT_FALSE(card.component<Image>()->raycastTarget);
    frame({600, 400});
    EXPECT_EQ(pivot(card), Vec2(600, 400));
    // The release frame still moves the element before letting go, which is why it ends at (620,
    // 410) and not at (600, 400).
    frame({620, 410}, Fire::Up);
    EXPECT_FALSE(dragger->dragging);
    EXPECT_TRUE(card.component<Image>()->raycastTarget);
    frame({100, 100});
    EXPECT_EQ(pivot(card), Vec2(620, 410)) << "it stays where it was dropped";
}

TEST_F(DraggerTest, PressingOnEmptySpaceOrOnAnElementThatIsNotDraggableMovesNothing) {
    SceneObject& fixed = element("Fixed", {200, 200}, "Untagged");
    frame({200, 200}, Fire::Down);
    frame({500, 500});
    EXPECT_EQ(pivot(fixed), Vec2(200, 200));
    frame({500, 500}, Fire::Up);
    // The element still spans 150 to 250 on both axes, so this press lands on empty canvas.
    frame({900, 600}, Fire::Down);
    EXPECT_FALSE(dragger->dragging);
    EXPECT_FALSE(dragger->objectToDrag);
}

TEST_F(DraggerTest, ADraggableElementUnderOneThatIsNotCannotBePickedUpThere) {
    SceneObject& card = element("Card", {200, 200});
    // Added after the card at the same spot, so it lies on top and takes the press.
    element("Cover", {200, 200}, "Untagged");
    frame({200, 200}, Fire::Down);
    frame({500, 500});
    EXPECT_FALSE(dragger->dragging);
    EXPECT_EQ(pivot(card), Vec2(200, 200));
}

TEST_F(DraggerTest, PressAndReleaseInOneFrameMovesTheElementThenLetsGo) {
    SceneObject& card = element("Card", {200, 200});
    frame({240, 230}, Fire::Click);
    EXPECT_EQ(pivot(card), Vec2(240, 230));
    EXPECT_FALSE(dragger->dragging);
    EXPECT_TRUE(card.component<Image>()->raycastTarget);
}

TEST_F(DraggerTest, AnElementWithoutAnImageIsDraggedAllTheSame) {
    // There is no Image whose raycastTarget could be switched, so the drag has to work without
    // that step.
    SceneObject& knob = element("Knob", {200, 200}, "UIDrag", false);
    frame({200, 200}, Fire::Down);
    frame({300, 320});
    EXPECT_EQ(pivot(knob), Vec2(300, 320));
    frame({300, 320}, Fire::Up);
    EXPECT_FALSE(dragger->dragging);
}

TEST_F(DraggerTest, AnElementDestroyedMidDragEndsTheDrag) {
    SceneObject& card = element("Card", {200, 200});
    frame({200, 200}, Fire::Down);
    // Destroyed between frames while the drag is on, so both the following moves and the release
    // meet an element that is gone.
    t.world().destroy(card.ref());
    frame({300, 300});
    frame({350, 300});
    EXPECT_FALSE(dragger->dragging);
    frame({350, 300}, Fire::Up);
    EXPECT_EQ(t.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace orbivore
