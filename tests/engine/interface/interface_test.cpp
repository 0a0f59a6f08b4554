// The pointer ray-cast against interface elements, and clicks through it.

#include <gtest/gtest.h>

#include "platform/widgets.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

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
    std::vector<std::string> hitsAt(Vec2 pixel) {
        std::vector<std::string> names;
        for (const ObjectRef& hit : t.engine().ui().raycast(pixel))
            names.push_back(hit->name());
        return names;
    }

    TestEngine t;
};

TEST_F(InterfaceTest, HitsComeFrontMostFirstAndOnlyFromElementsThatTakeThePointer) {
    SceneObject& low = canvas(0);
    SceneObject& high = canvas(5);
    element(high, "Popup");
    element(low, "Back");
    element(low, "Front");
    element(low, "Glass", false);
    SceneObject& hidden = element(low, "Hidden");
    hidden.setActive(false);

    EXPECT_EQ(hitsAt({640, 360}), (std::vector<std::string>{"Popup", "Front", "Back"}));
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
    auto& widget = t.add<Button>(button, [&](Button& b) {
        b.onClick.push_back(HandlerBinding([&](const HandlerArgument&) { counter.Press(); }, {}));
    });
    engine::InputFrame press;
    press.pointer = Vec2(640, 360);
    press.keysPressed = {keys::Mouse0};
    engine::InputFrame release;
    release.keysReleased = {keys::Mouse0};
    t.frame(1.0f / 60, press);
    t.frame(1.0f / 60, release);
    EXPECT_EQ(counter.presses, 1);

    widget.interactable = false;
    t.frame(1.0f / 60, press);
    t.frame(1.0f / 60, release);
    EXPECT_EQ(counter.presses, 1);
}

TEST_F(InterfaceTest, ASliderTakesTheValueUnderThePressedPointerAndFollowsItWhileHeld) {
    // 200 px wide, from x = 540 to 740, over -40..0: each pixel is 0.2.
    SceneObject& ui = canvas(0);
    SceneObject& track = t.object("MusicSlider", "Untagged", true, &ui);
    t.add<RectTransform>(track, [](RectTransform& r) { r.size = {200, 40}; });
    std::vector<float> heard;
    Slider& slider = t.add<Slider>(track, [&](Slider& s) {
        s.minValue = -40;
        s.maxValue = 0;
        s.onValueChanged.push_back(
            HandlerBinding([&](const HandlerArgument& a) { heard.push_back(std::get<float>(a)); }, {}));
    });
    auto frameAt = [&](Vec2 pointer, std::vector<int> pressed = {}, std::vector<int> released = {}) {
        engine::InputFrame input;
        input.pointer = pointer;
        input.keysPressed = std::move(pressed);
        input.keysReleased = std::move(released);
        t.frame(1.0f / 60, input);
    };

    frameAt({590, 360}, {keys::Mouse0});
    EXPECT_FLOAT_EQ(slider.value(), -30) << "a press on the track jumps there";
    frameAt({690, 380});
    EXPECT_FLOAT_EQ(slider.value(), -10) << "it follows the held button, off its height too";
    frameAt({900, 200});
    EXPECT_FLOAT_EQ(slider.value(), 0) << "and stops at its ends";
    frameAt({560, 360}, {}, {keys::Mouse0});
    EXPECT_FLOAT_EQ(slider.value(), -36) << "the release frame still counts";
    frameAt({700, 360});
    EXPECT_FLOAT_EQ(slider.value(), -36) << "released, it stays";
    frameAt({700, 600}, {keys::Mouse0}, {keys::Mouse0});
    EXPECT_FLOAT_EQ(slider.value(), -36) << "a press elsewhere does not move it";
    EXPECT_EQ(heard, (std::vector<float>{-30, -10, 0, -36})) << "each change is told once";

    t.clickAt({740, 360});
    EXPECT_FLOAT_EQ(slider.value(), 0) << "a click (down and up in one frame) sets it too";
}

}  // namespace
}  // namespace orbivore
