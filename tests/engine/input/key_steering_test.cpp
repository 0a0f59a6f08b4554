// The pointer steered by keys and a controller's stick in a scene with a PointerSteering.

#include <gtest/gtest.h>

#include <string>

#include "platform/pointer_steering.h"
#include "platform/widgets.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

constexpr Vec2 kMiddle{640, 360};  // of the test engine's 1280 x 720 screen

class KeySteering : public ::testing::Test {
protected:
    KeySteering() {
        steering = &t.add<PointerSteering>(t.object("Steering"), [](PointerSteering& s) { s.speed = 300; });
        engine::InputFrame start;
        start.pointer = kMiddle;
        t.frame(1.0f / 60, start);
    }
    // Holds `codes` for `seconds` of real time in frames of `frameTime`, then lets them go.
    void hold(std::vector<int> codes, double seconds, float frameTime = 1.0f / 60) {
        engine::InputFrame down;
        down.keysPressed = codes;
        t.frame(frameTime, down);
        t.seconds(seconds - frameTime, frameTime);
        engine::InputFrame up;
        up.keysReleased = std::move(codes);
        t.frame(0, up);
    }
    Vec2 pointer() { return t.engine().input().pointerPosition(); }

    TestEngine t;
    PointerSteering* steering = nullptr;
};

TEST_F(KeySteering, HeldKeysMoveThePointerAtItsSpeedInRealTimeWhateverTheFrameRateOrTimeScale) {
    const struct {
        const char* name;
        float frameTime;
        float timeScale;
    } cases[] = {{"30 Hz", 1.0f / 30, 1},
                 {"60 Hz", 1.0f / 60, 1},
                 {"144 Hz", 1.0f / 144, 1},
                 {"paused", 1.0f / 60, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::InputFrame back;
        back.pointer = kMiddle;
        t.frame(0, back);
        t.clock().setTimeScale(c.timeScale);
        hold({keys::RightArrow}, 1, c.frameTime);
        EXPECT_NEAR(pointer().x, kMiddle.x + 300, 0.01);
        EXPECT_NEAR(pointer().y, kMiddle.y, 1e-4);
        hold({keys::S, keys::A}, 0.5, c.frameTime);  // a diagonal is no faster
        EXPECT_NEAR(glm::length(pointer() - Vec2(kMiddle.x + 300, kMiddle.y)), 150, 0.01);
        EXPECT_LT(pointer().y, kMiddle.y);
    }
}

TEST_F(KeySteering, TheStickSteersInProportionAndTheScreensEdgesHoldThePointer) {
    engine::InputFrame push;
    push.axes = {{std::string(stickaxes::LeftX), 0.5f}, {std::string(stickaxes::LeftY), 0}};
    t.frame(0, push);
    t.seconds(1);
    EXPECT_NEAR(pointer().x, kMiddle.x + 150, 0.01);
    push.axes = {{std::string(stickaxes::LeftX), 0}, {std::string(stickaxes::LeftY), 1}};
    t.frame(0, push);
    t.seconds(2);
    EXPECT_NEAR(pointer().x, kMiddle.x + 150, 0.01);
    EXPECT_FLOAT_EQ(pointer().y, 720) << "held at the top edge";
    hold({keys::GamepadLeft}, 4);
    EXPECT_FLOAT_EQ(pointer().x, 0);
}

TEST_F(KeySteering, AMouseMovementTakesOverAtOnce) {
    engine::InputFrame down;
    down.keysPressed = {keys::UpArrow};
    t.frame(1.0f / 60, down);
    t.seconds(0.5);
    engine::InputFrame mouse;
    mouse.pointer = Vec2(100, 100);
    t.frame(1.0f / 60, mouse);
    EXPECT_EQ(pointer(), Vec2(100, 100)) << "the mouse wins its frame, keys held or not";
    t.seconds(0.5);
    EXPECT_NEAR(pointer().y, 100 + 150, 0.01) << "and the keys go on from where it left the pointer";
}

TEST_F(KeySteering, NothingSteersWithoutAnEnabledSteeringOrWhileAFocusPanelIsOpen) {
    SceneObject& canvas = t.object("Canvas");
    t.add<Canvas>(canvas);
    SceneObject& pausePanel = t.object("PausePanel", "Untagged", false, &canvas);
    t.add<RectTransform>(pausePanel);
    t.add<FocusPanel>(pausePanel);
    pausePanel.setActive(true);
    hold({keys::RightArrow}, 1);
    EXPECT_EQ(pointer(), kMiddle);
    pausePanel.setActive(false);
    steering->setEnabled(false);
    hold({keys::RightArrow}, 1);
    EXPECT_EQ(pointer(), kMiddle);
    steering->setEnabled(true);
    hold({keys::D}, 1);
    EXPECT_NEAR(pointer().x, kMiddle.x + 300, 0.01);
}

}  // namespace
}  // namespace orbivore
