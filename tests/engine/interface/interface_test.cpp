// Interface elements: where they lie, the pointer ray-cast against them, clicks, sliders
// dragged by the pointer, and the elements as the draw view hands them to a front end.

#include <gtest/gtest.h>

#include "platform/widgets.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Builds small interface trees in a TestEngine and looks at the same elements from several sides:
// the rectangle a RectTransform reports, the hits of a ray-cast, and the list the draw view gives
// out. The fixture's helpers build from the canvas down and read results back as names, so that
// tests can compare order as well as presence. Places are in screen pixels with y growing upwards.
// Clicks, hover and dragging go through whole frames, because a press and its release have to
// arrive in separate ones. The parameterised suites and the slider fixture build on the same
// helpers.
class InterfaceTest : public ::testing::Test {
protected:
    SceneObject& canvas(int sortOrder) {
        SceneObject& o = t.object("Canvas");
        t.add<Canvas>(o, [&](Canvas& c) { c.sortOrder = sortOrder; });
        return o;
    }
    // A 200 x 100 element centred on the screen (1280 x 720).
    SceneObject& element(SceneObject& parent, std::string name, bool takesPointer = true) {
        SceneObject& o = t.object(std::move(name), "Untagged", true, &parent);
        t.add<RectTransform>(o, [](RectTransform& r) { r.size = {200, 100}; });
        t.add<Image>(o, [&](Image& i) { i.raycastTarget = takesPointer; });
        return o;
    }
    // The names come in the order of the ray-cast, front-most first, which is the reverse of the
    // drawing order.
    std::vector<std::string> hitsAt(Vec2 pixel) {
        std::vector<std::string> names;
        for (const ObjectRef& hit : t.engine().ui().raycast(pixel))
            names.push_back(hit->name());
        return names;
    }
    std::vector<std::string> drawnElements() {
        std::vector<std::string> names;
        for (const engine::InterfaceElement& element : t.engine().drawView().interfaceElements())
            names.push_back(element.object->name());
        return names;
    }
    // Gives null when no drawn element has the name, and the first one when several share it. The
    // pointer leads into the list that interfaceElements() hands out, so read it before changing
    // the scene.
    const engine::InterfaceElement* drawnElement(std::string_view name) {
        for (const engine::InterfaceElement& element : t.engine().drawView().interfaceElements())
            if (element.object->name() == name) return &element;
        return nullptr;
    }
    // A frame with the pointer at `pixel` and the left button going down, held or coming up.
    enum class Press { None, Down, Held, Up };
    // None and Held feed the same input, a position without any key change. The button is held
    // only because an earlier frame sent Down, so Held merely tells the reader which state is
    // meant.
    void pointer(Vec2 pixel, Press press = Press::None) {
        engine::InputFrame input;
        input.pointer = pixel;
        if (press == Press::Down) input.keysPressed = {keys::Mouse0};
        if (press == Press::Up) input.keysReleased = {keys::Mouse0};
        t.frame(1.0f / 60, input);
    }

    TestEngine t;
};

TEST_F(InterfaceTest, HitsComeFrontMostFirstAndOnlyFromElementsThatTakeThePointer) {
    SceneObject& low = canvas(0);
    SceneObject& high = canvas(5);
    // Popup is created before the others yet comes out in front, because the sort order of its
    // canvas, 5 against 0, counts before the order of creation.
    element(high, "Popup");
    element(low, "Back");
    element(low, "Front");
    // Glass lies in front of Front and Back but does not take the pointer, so it neither appears
    // among the hits nor blocks those behind it.
    element(low, "Glass", false);
    SceneObject& hidden = element(low, "Hidden");
    hidden.setActive(false);

    EXPECT_EQ(hitsAt({640, 360}), (std::vector<std::string>{"Popup", "Front", "Back"}));
    // The elements cover x 540 to 740 and y 310 to 410, so this point misses them all.
    EXPECT_TRUE(hitsAt({20, 20}).empty());
    high.setActive(false);
    hidden.setActive(true);
    EXPECT_EQ(hitsAt({640, 360}), (std::vector<std::string>{"Hidden", "Front", "Back"}))
        << "an element keeps its place in the drawing order when shown again";
}

class Counter : public Component {
public:
    int presses = 0;
    void Press() { ++presses; }
};

TEST_F(InterfaceTest, AClickOnAButtonReachesItsHandlerUnlessTheButtonIsNotUsable) {
    SceneObject& ui = canvas(0);
    SceneObject& button = element(ui, "PauseButton");
    auto& counter = t.add<Counter>(t.object("Manager"));
    // The handler captures the counter by reference and ignores its argument. The counter belongs
    // to an object of the same engine, so it is there for as long as the clicks are.
    auto& widget = t.add<Button>(button, [&](Button& b) {
        b.onClick.push_back(HandlerBinding([&](const HandlerArgument&) { counter.Press(); }, {}));
    });
    engine::InputFrame press;
    press.pointer = Vec2(640, 360);
    press.keysPressed = {keys::Mouse0};
    // The release names no position, so the pointer stays on the button where the press put it. A
    // click needs both frames.
    engine::InputFrame release;
    release.keysReleased = {keys::Mouse0};
    t.frame(1.0f / 60, press);
    t.frame(1.0f / 60, release);
    EXPECT_EQ(counter.presses, 1);

    // Only the flag changes and the same two frames run again, so a count still at 1 shows that
    // the flag alone stops the click.
    widget.interactable = false;
    t.frame(1.0f / 60, press);
    t.frame(1.0f / 60, release);
    EXPECT_EQ(counter.presses, 1);
}

TEST_F(InterfaceTest, TheDrawViewHoldsTheElementsInCanvasOrderThenCreationOrderWithWhatTheyShow) {
    // The canvas created first has the higher sort order, so a list built by creation order alone
    // would wrongly begin with Panel.
    SceneObject& popups = canvas(2);
    SceneObject& hud = canvas(0);
    SceneObject& score = t.object("Score", "Untagged", true, &hud);
    t.add<RectTransform>(score, [](RectTransform& r) {
        // Anchors and pivot all sit in the top-left corner, so the position counts from there: the
        // left edge is at 20, the top at 720 - 10 = 710 and the bottom at 710 - 40 = 670.
        r.anchorMin = r.anchorMax = r.pivot = {0, 1};
        r.anchoredPosition = {20, -10};
        r.size = {200, 40};
    });
    t.add<TextLabel>(score, [](TextLabel& label) {
        label.text = "SCORE: 0";
        label.fontSize = 34;
        label.align = TextAlign::Left;
    });
    SceneObject& panel = element(popups, "Panel");
    SceneObject& play = element(hud, "Play");
    t.add<Button>(play, [](Button& b) { b.interactable = false; });
    SceneObject& volume = element(hud, "Volume");
    t.add<Slider>(volume, [](Slider& s) {
        s.minValue = -80;
        s.maxValue = 0;
        s.setValue(-20);
    });
    SceneObject& loose = t.object("Loose");  // a rectangle under no canvas is not drawn
    t.add<RectTransform>(loose);
    t.add<Image>(loose);

    EXPECT_EQ(drawnElements(), (std::vector<std::string>{"Score", "Play", "Volume", "Panel"}));
    const engine::InterfaceElement& label = *drawnElement("Score");
    // The parts of an element are pointers that are null when the object lacks that component, so
    // this has to stop the test before the next line reads through one.
    ASSERT_TRUE(label.label);
    EXPECT_EQ(label.label->text, "SCORE: 0");
    EXPECT_FALSE(label.image);
    EXPECT_EQ(label.rect.min, Vec2(20, 670));
    EXPECT_EQ(label.rect.max, Vec2(220, 710));
    EXPECT_EQ(label.canvasSortOrder, 0);
    const engine::InterfaceElement& button = *drawnElement("Play");
    ASSERT_TRUE(button.button && button.image);
    EXPECT_FALSE(button.button->interactable);
    const engine::InterfaceElement& slider = *drawnElement("Volume");
    ASSERT_TRUE(slider.slider);
    EXPECT_FLOAT_EQ(slider.slider->value(), -20);
    // The value -20 lies (-20 + 80) / 80 = 0.75 of the way along the range. The handle is as wide
    // as the slider is high, 100 pixels, so its centre stays 50 pixels inside each end of
    // 540..740.
    EXPECT_FLOAT_EQ(slider.sliderTrack.handleCenter.x, 590 + 0.75f * 100);  // the handle runs 590..690
    EXPECT_EQ(drawnElement("Panel")->canvasSortOrder, 2);

    // Play stays in the list because it still has its button; only its image goes.
    play.component<Image>()->setEnabled(false);
    hud.component<Canvas>()->sortOrder = 3;
    panel.setActive(false);
    EXPECT_EQ(drawnElements(), (std::vector<std::string>{"Score", "Play", "Volume"}));
    EXPECT_FALSE(drawnElement("Play")->image) << "a disabled image shows nothing";
    // A disabled canvas takes everything below it out of the drawing, although the elements
    // themselves are still active.
    hud.component<Canvas>()->setEnabled(false);
    EXPECT_TRUE(drawnElements().empty());
}

// One case of the position test: the object to move, how far, and the lower left corner expected
// afterwards. The movement is in pixels, because the canvas in this test has no reference size.
struct Move {
    const char* name;
    const char* moved;  // which object moves
    Vec3 by;
    Vec2 expectedMin;  // where the 200 x 100 element then lies
};

class ElementPositions : public InterfaceTest, public ::testing::WithParamInterface<Move> {};

// The element sits in a panel that fills the left half of the screen, through a plain
// grouping object; centred, it lies at (220, 310)..(420, 410).
TEST_P(ElementPositions, MovingTheElementOrAnyObjectAboveItMovesItsRectangleByAsManyPixels) {
    SceneObject& ui = canvas(0);
    SceneObject& panel = t.object("Panel", "Untagged", true, &ui);
    t.add<RectTransform>(panel, [](RectTransform& r) {
        // The size is added to the span between the anchors, so a size of zero makes the panel
        // exactly 640 x 720. Its centre at (320, 360) puts the item's corner at (220, 310).
        r.anchorMin = {0, 0};
        r.anchorMax = {0.5f, 1};
        r.size = {0, 0};
    });
    SceneObject& group = t.object("Group", "Untagged", true, &panel);
    SceneObject& item = element(group, "Item");
    SceneObject* objects[] = {&ui, &panel, &group, &item};
    // The objects are matched by name, and these four names differ, so exactly one of them moves
    // in each case.
    for (SceneObject* object : objects)
        if (object->name() == std::string(GetParam().moved)) object->transform().translate(GetParam().by);

    const ScreenRect rect = item.component<RectTransform>()->screenRect();
    EXPECT_EQ(rect.min, GetParam().expectedMin);
    EXPECT_EQ(rect.max, GetParam().expectedMin + Vec2(200, 100));
    EXPECT_EQ(drawnElement("Item")->rect.min, GetParam().expectedMin);
    // The probe lies 5 pixels inside the expected corner, so a ray-cast that still used the old
    // place would miss in the cases that move the item left, down or away from it by more than its
    // size.
    EXPECT_EQ(hitsAt(GetParam().expectedMin + Vec2(5, 5)), (std::vector<std::string>{"Item"}));
}

// Moving the item by (30, -40) takes its corner from (220, 310) to (250, 270), and the same sum
// holds for an object above it. Depth changes nothing on the screen. The case names serve as test
// names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Moves, ElementPositions,
                         ::testing::Values(Move{"NothingMoves", "Item", {0, 0, 0}, {220, 310}},
                                           Move{"TheElement", "Item", {30, -40, 0}, {250, 270}},
                                           Move{"ThePlainObjectAboveIt", "Group", {-20, 10, 0}, {200, 320}},
                                           Move{"TheRectangleItSitsIn", "Panel", {100, 0, 0}, {320, 310}},
                                           Move{"TheCanvas", "Canvas", {0, 50, 0}, {220, 360}},
                                           Move{"DepthOnly", "Item", {0, 0, 5}, {220, 310}}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Siblings share their panel's layout within one look at the elements; the next look finds
// the panel where game code has put it since, by a field or by its object.
TEST_F(InterfaceTest, ElementsInAPanelFollowItsEveryChangeFromOneLookToTheNext) {
    SceneObject& ui = canvas(0);
    SceneObject& panel = t.object("Panel", "Untagged", true, &ui);
    t.add<RectTransform>(panel, [](RectTransform& r) { r.size = {600, 200}; });
    // The panel's centre is (640, 360), so Left is centred at x 440 and begins at 340, while Right
    // is centred at 840 and begins at 740.
    element(panel, "Left").component<RectTransform>()->anchoredPosition = {-200, 0};
    element(panel, "Right").component<RectTransform>()->anchoredPosition = {200, 0};
    EXPECT_EQ(drawnElement("Left")->rect.min, Vec2(340, 310));
    EXPECT_EQ(drawnElement("Right")->rect.min, Vec2(740, 310));

    panel.component<RectTransform>()->anchoredPosition = {0, 100};
    EXPECT_EQ(drawnElement("Left")->rect.min, Vec2(340, 410));
    EXPECT_EQ(hitsAt({750, 420}), (std::vector<std::string>{"Right"}));
    // This moves the object rather than the layout field, and both have to count: Right goes from
    // 740 to 700. The probe at 710 hits only if the ray-cast sees the new place.
    panel.transform().translate({-40, 0, 0});
    EXPECT_EQ(drawnElement("Right")->rect.min, Vec2(700, 410));
    EXPECT_EQ(hitsAt({710, 420}), (std::vector<std::string>{"Right"}));
}

// A component that reads many places at once holds a layout reading: the places are those
// read one by one, in a shown or a hidden panel, and the next reading sees what moved since.
TEST_F(InterfaceTest, PlacesReadUnderOneLayoutReadingAreThoseReadOneByOne) {
    SceneObject& ui = canvas(0);
    SceneObject& panel = t.object("Panel", "Untagged", true, &ui);
    t.add<RectTransform>(panel, [](RectTransform& r) { r.size = {600, 200}; });
    RectTransform& left = *element(panel, "Left").component<RectTransform>();
    RectTransform& right = *element(panel, "Right").component<RectTransform>();
    left.anchoredPosition = {-200, 0};
    right.anchoredPosition = {200, 0};
    for (const bool shown : {true, false}) {
        panel.setActive(shown);
        // These places are read with no layout reading held and serve as the reference. They are
        // taken afresh in each pass, because the first pass leaves the panel 40 pixels further
        // left.
        const Vec2 leftAlone = left.screenPivot();
        const Vec2 rightAlone = right.screenPivot();
        {
            // The inner block ends this reading before the panel moves. What it gave out holds
            // only for the layout at that time, so the move has to be followed by a new reading.
            const Interface::LayoutReading reading(t.engine().ui());
            EXPECT_EQ(left.screenPivot(), leftAlone);
            EXPECT_EQ(right.screenPivot(), rightAlone);
        }
        panel.transform().translate({-40, 0, 0});
        const Interface::LayoutReading next(t.engine().ui());
        EXPECT_EQ(right.screenPivot(), rightAlone - Vec2(40, 0));
    }
}

// Game code may place a hidden element before it shows it: its hidden panel still counts.
TEST_F(InterfaceTest, AHiddenElementIsLaidOutInItsHiddenPanelAsItWillBeShown) {
    SceneObject& ui = canvas(0);
    SceneObject& panel = t.object("Panel", "Untagged", true, &ui);
    t.add<RectTransform>(panel, [](RectTransform& r) {
        // The panel fills 400 x 300 from the screen's lower left corner, so the centred item
        // begins at (200 - 100, 150 - 50) = (100, 100). Leaving out the hidden panel would centre
        // the item on the whole screen, at (540, 310).
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.size = {400, 300};
    });
    SceneObject& item = element(panel, "Item");
    panel.setActive(false);
    EXPECT_EQ(item.component<RectTransform>()->screenRect().min, Vec2(100, 100));
    panel.setActive(true);
    EXPECT_EQ(drawnElement("Item")->rect.min, Vec2(100, 100));
}

TEST_F(InterfaceTest, AnElementMovedToAScreenPointHasItsPivotThereAndTakesItsChildrenAlong) {
    SceneObject& ui = canvas(0);
    SceneObject& item = element(ui, "Item");
    SceneObject& child = element(item, "Child");
    auto& rect = *item.component<RectTransform>();
    rect.pivot = {0, 1};  // the top-left corner, on the screen's middle
    EXPECT_EQ(rect.screenPivot(), Vec2(640, 360));

    // The pivot is the top left corner, so the rectangle hangs below the point asked for: from y
    // 600 down to 500. The child has the same size and is centred, so it covers the same place.
    rect.moveScreenPivotTo({100, 600});
    EXPECT_EQ(rect.screenPivot(), Vec2(100, 600));
    EXPECT_EQ(rect.screenRect().min, Vec2(100, 500));
    EXPECT_EQ(rect.anchoredPosition, Vec2(0, 0)) << "the object moves, the layout stays";
    EXPECT_EQ(child.component<RectTransform>()->screenRect().min, Vec2(100, 500)) << "centred in its parent";
}

TEST_F(InterfaceTest, OnAScaledCanvasAnElementStillMovesToThePixelAsked) {
    SceneObject& ui = canvas(0);
    ui.component<Canvas>()->referenceSize = {640, 360};  // on the 1280 x 720 screen: 2 pixels a unit
    SceneObject& item = element(ui, "Item");
    auto& rect = *item.component<RectTransform>();
    EXPECT_FLOAT_EQ(rect.pixelsPerUnit(), 2);
    // The way from (640, 360) is (-540, 240) pixels, or (-270, 120) units at this scale. Using the
    // pixels as units would carry the pivot twice as far, to (-440, 840).
    rect.moveScreenPivotTo({100, 600});
    EXPECT_EQ(rect.screenPivot(), Vec2(100, 600));
}

struct ScreenScale {
    const char* name;
    Vec2 referenceSize;
    Vec2 screen;
    float scale;  // pixels per layout unit expected
};

class CanvasScaling : public InterfaceTest, public ::testing::WithParamInterface<ScreenScale> {};

// A score in the top-right corner, 20 units in and 10 down, 200 x 40 units, holding a panel
// of its own half its width; its 6-unit nudge is an object position.
TEST_P(CanvasScaling, ACanvasWithAReferenceSizeScalesItsWholeLayoutToFitTheScreen) {
    const ScreenScale& c = GetParam();
    // The size is set before the canvas is built; a later test covers a screen that changes under
    // a finished layout.
    t.engine().rendering().setScreenSize(c.screen);
    SceneObject& hud = canvas(0);
    hud.component<Canvas>()->referenceSize = c.referenceSize;
    SceneObject& score = t.object("Score", "Untagged", true, &hud);
    t.add<RectTransform>(score, [](RectTransform& r) {
        r.anchorMin = r.anchorMax = r.pivot = {1, 1};
        r.anchoredPosition = {-20, -10};
        r.size = {200, 40};
    });
    t.add<TextLabel>(score, [](TextLabel& label) { label.fontSize = 30; });
    SceneObject& badge = t.object("Badge", "Untagged", true, &score);
    // The nudge is set on the object, not in the layout, and still has to be scaled with the rest:
    // at 1.5 pixels a unit it moves the badge by 9 pixels.
    badge.transform().setLocalPosition({6, 0, 0});
    t.add<RectTransform>(badge, [](RectTransform& r) {
        r.anchorMin = {0, 0};
        r.anchorMax = {0.5f, 1};
        r.size = {0, 0};
    });

    // Offsets and sizes are multiplied by the scale, while the corner they start from is that of
    // the real screen. At 1.5 on 1920 x 1080 the score's top right corner lies at (1920 - 30, 1080
    // - 15) = (1890, 1065).
    const float k = c.scale;
    const Vec2 corner = c.screen - Vec2(20, 10) * k;
    const ScreenRect rect = score.component<RectTransform>()->screenRect();
    EXPECT_NEAR(rect.max.x, corner.x, 1e-3);
    EXPECT_NEAR(rect.max.y, corner.y, 1e-3);
    EXPECT_NEAR(rect.min.x, corner.x - 200 * k, 1e-3);
    EXPECT_NEAR(rect.min.y, corner.y - 40 * k, 1e-3);
    const ScreenRect inner = badge.component<RectTransform>()->screenRect();
    EXPECT_NEAR(inner.min.x, rect.min.x + 6 * k, 1e-3);
    EXPECT_NEAR(inner.max.x - inner.min.x, 100 * k, 1e-3);
    EXPECT_FLOAT_EQ(drawnElement("Score")->scale, k) << "labels are drawn at fontSize x scale";
}

// The scale is the smaller of the width and height ratios, so the whole reference area fits. For
// 1920 x 1080 against 1120 x 720 these are about 1.71 and 1.5, which gives 1.5. A reference size
// of zero means no scaling.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(ScreenScale{"NoReferenceKeepsPixels", {0, 0}, {800, 600}, 1},
                      ScreenScale{"TheReferenceScreenItself", {1120, 720}, {1120, 720}, 1},
                      ScreenScale{"ANarrowWindowShrinksToItsWidth", {1120, 720}, {800, 600}, 800.0f / 1120},
                      ScreenScale{"AWideWindowGrowsToItsHeight", {1120, 720}, {1920, 1080}, 1.5f},
                      ScreenScale{"ATallWindowFollowsItsWidth", {1000, 500}, {500, 1000}, 0.5f}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(InterfaceTest, AScaledLayoutFollowsTheScreenAsItChangesSize) {
    SceneObject& hud = canvas(0);
    hud.component<Canvas>()->referenceSize = {1000, 500};
    SceneObject& button = element(hud, "Button");
    t.engine().rendering().setScreenSize({1000, 500});
    const ScreenRect before = button.component<RectTransform>()->screenRect();
    t.engine().rendering().setScreenSize({2000, 1000});
    const ScreenRect larger = button.component<RectTransform>()->screenRect();
    EXPECT_EQ(larger.max - larger.min, (before.max - before.min) * 2.0f);
    EXPECT_EQ((larger.min + larger.max) * 0.5f, Vec2(1000, 500)) << "still centred";
    // At scale 2 the button reaches 200 pixels to each side of its centre, so 190 hits it. At its
    // old size it would end after 100.
    EXPECT_EQ(hitsAt({1000 + 190, 500}), (std::vector<std::string>{"Button"}))
        << "the pointer meets it where it is drawn";
    t.engine().rendering().setScreenSize({1000, 500});
    // Going back to the first size gives exactly the first corner, so the layout comes from the
    // current screen and does not build up over changes.
    EXPECT_EQ(button.component<RectTransform>()->screenRect().min, before.min);
}

TEST_F(InterfaceTest, TheElementUnderThePointerIsHoveredForEventsAndDrawingAlike) {
    SceneObject& ui = canvas(0);
    SceneObject& play = element(ui, "Play");
    t.add<Button>(play);
    // The label lies in front of the button, so it is the first thing under the pointer. It has no
    // handler for the pointer, and the target is the button above it in the tree, which is also
    // the one marked as hovered.
    SceneObject& label = t.object("PlayLabel", "Untagged", true, &play);
    t.add<RectTransform>(label, [](RectTransform& r) { r.size = {100, 40}; });
    t.add<TextLabel>(label, [](TextLabel& l) { l.text = "PLAY"; });

    pointer({640, 360});
    EXPECT_EQ(t.engine().ui().pointerTarget({640, 360}), play.ref()) << "the label's button takes its events";
    EXPECT_TRUE(drawnElement("Play")->hovered);
    EXPECT_FALSE(drawnElement("PlayLabel")->hovered);
    EXPECT_FALSE(drawnElement("Play")->pressed);
    pointer({640, 360}, Press::Down);
    EXPECT_TRUE(drawnElement("Play")->pressed);
    // Hover follows the pointer, but pressed belongs to the element where the press began and
    // lasts until the button comes up.
    pointer({20, 20}, Press::Held);
    EXPECT_FALSE(drawnElement("Play")->hovered);
    EXPECT_TRUE(drawnElement("Play")->pressed) << "held after leaving it";
    pointer({20, 20}, Press::Up);
    EXPECT_FALSE(drawnElement("Play")->pressed);
}

class SliderDragging : public InterfaceTest {
protected:
    // A 300 x 40 slider from -80 to 0 centred on the screen: its handle (40 across) runs
    // from x 510 to 770.
    void SetUp() override {
        SceneObject& ui = canvas(0);
        SceneObject& object = t.object("Volume", "Untagged", true, &ui);
        t.add<RectTransform>(object, [](RectTransform& r) { r.size = {300, 40}; });
        slider = &t.add<Slider>(object, [&](Slider& s) {
            s.minValue = -80;
            s.maxValue = 0;
            // The starting value is set before the handler is bound, so heard begins empty and
            // records only what the pointer does.
            s.setValue(-40);
            s.onValueChanged.push_back(HandlerBinding(
                [&](const HandlerArgument& value) { heard.push_back(std::get<float>(value)); }, {}));
        });
    }
    // The ends of the handle centre's path, not of the slider's rectangle. A pointer at kLeft
    // means -80 and one at kRight means 0.
    static constexpr float kLeft = 510, kRight = 770;
    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderDragging, PressingAndMovingSetsTheValueUnderThePointerClampedToTheRange) {
    // A quarter of the way along gives -80 + 0.25 * 80 = -60. The press itself sets the value,
    // before any movement.
    pointer({kLeft + 0.25f * (kRight - kLeft), 360}, Press::Down);
    EXPECT_FLOAT_EQ(slider->value(), -60);
    pointer({kLeft + 0.75f * (kRight - kLeft), 380}, Press::Held);
    EXPECT_FLOAT_EQ(slider->value(), -20) << "the pointer may stray off the rectangle while held";
    // The same place again leaves the value at -20, so it must not add a second entry to heard.
    pointer({kLeft + 0.75f * (kRight - kLeft), 380}, Press::Held);
    pointer({kRight + 200, 380}, Press::Held);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // The frame that releases the button still applies its position, here clamped to -80. Only the
    // frame after it is without effect.
    pointer({kLeft - 100, 360}, Press::Up);
    EXPECT_FLOAT_EQ(slider->value(), -80);
    pointer({kLeft + 0.5f * (kRight - kLeft), 360});
    EXPECT_FLOAT_EQ(slider->value(), -80) << "released, the pointer moves nothing";
    EXPECT_EQ(heard, (std::vector<float>{-60, -20, 0, -80})) << "only changes call the bindings";
}

TEST_F(SliderDragging, APressThatBeganElsewhereDoesNotDragIt) {
    // The press begins on the empty screen, and then the pointer both passes over the handle's
    // path and is released there. The slider must ignore both.
    pointer({100, 100}, Press::Down);
    pointer({kLeft + 10, 360}, Press::Held);
    pointer({kLeft + 10, 360}, Press::Up);
    EXPECT_FLOAT_EQ(slider->value(), -40);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace orbivore
