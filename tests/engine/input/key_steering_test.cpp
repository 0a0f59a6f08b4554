// The pointer steered by keys and a controller's stick in a scene with a PointerSteering: as
// a cursor without a target, as a joystick around the orb with one.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/pointer_steering.h"
#include "platform/render.h"
#include "platform/widgets.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Steers the pointer through whole engine frames and compares where it ends with distances worked
// out by hand. The tests feed keys, stick values or a mouse position to a TestEngine as
// InputFrames, then read the pointer back from Input. KeySteering sets no target, so the pointer
// itself travels at 300 pixels a second. JoystickSteering sets one and adds a mover and a camera,
// so pointer, orb and camera act on one another in every frame. Both fixtures start with a frame
// that puts the pointer in the middle of the screen.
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
        // The frame that presses the keys already counts as held time, so only the rest is run
        // after it: for one second at 60 Hz, 1/60 plus 59/60. The keys come up in a frame of
        // length zero, which adds no movement.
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
        // Each case starts from the middle again, because the one before left the pointer
        // elsewhere. The frame has no length, so it only places the pointer.
        t.frame(0, back);
        t.clock().setTimeScale(c.timeScale);
        hold({keys::RightArrow}, 1, c.frameTime);
        EXPECT_NEAR(pointer().x, kMiddle.x + 300, 0.01);
        EXPECT_NEAR(pointer().y, kMiddle.y, 1e-4);
        // Half a second at 300 pixels a second is 150 along the diagonal, about 106 on each axis.
        // Steering each axis at full speed would give about 212.
        hold({keys::S, keys::A}, 0.5, c.frameTime);  // a diagonal is no faster
        EXPECT_NEAR(glm::length(pointer() - Vec2(kMiddle.x + 300, kMiddle.y)), 150, 0.01);
        EXPECT_LT(pointer().y, kMiddle.y);
    }
}

TEST_F(KeySteering, TheStickSteersInProportionAndTheScreensEdgesHoldThePointer) {
    engine::InputFrame push;
    // Half a push for one second gives 300 * 0.5 = 150 pixels. The stick keeps its value through
    // later frames that carry no axes, so one push in a zero-length frame is enough.
    push.axes = {{std::string(stickaxes::LeftX), 0.5f}, {std::string(stickaxes::LeftY), 0}};
    t.frame(0, push);
    t.seconds(1);
    EXPECT_NEAR(pointer().x, kMiddle.x + 150, 0.01);
    // LeftX is sent as 0 on purpose, since it would otherwise stay at 0.5 and go on moving the
    // pointer sideways.
    push.axes = {{std::string(stickaxes::LeftX), 0}, {std::string(stickaxes::LeftY), 1}};
    t.frame(0, push);
    // Two seconds would carry the pointer 600 pixels up from 360, well past the top of the screen
    // at 720.
    t.seconds(2);
    EXPECT_NEAR(pointer().x, kMiddle.x + 150, 0.01);
    EXPECT_FLOAT_EQ(pointer().y, 720) << "held at the top edge";
    // From 790, four seconds to the left would end at -410, so the left edge has to stop it at 0.
    hold({keys::GamepadLeft}, 4);
    EXPECT_FLOAT_EQ(pointer().x, 0);
}

TEST_F(KeySteering, AMouseMovementTakesOverAtOnce) {
    engine::InputFrame down;
    down.keysPressed = {keys::UpArrow};
    // UpArrow is never released in this test, so it is still held when the mouse moves and in the
    // half second after it.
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
    // The panel is created inactive and shown only after it has its components, so it opens as a
    // complete focus panel.
    SceneObject& pausePanel = t.object("PausePanel", "Untagged", false, &canvas);
    t.add<RectTransform>(pausePanel);
    t.add<FocusPanel>(pausePanel);
    pausePanel.setActive(true);
    hold({keys::RightArrow}, 1);
    EXPECT_EQ(pointer(), kMiddle);
    // The panel closes before the steering is disabled, so the second hold tests the disabled
    // component alone. Enabling it again proves that nothing else was holding the pointer.
    pausePanel.setActive(false);
    steering->setEnabled(false);
    hold({keys::RightArrow}, 1);
    EXPECT_EQ(pointer(), kMiddle);
    steering->setEnabled(true);
    hold({keys::D}, 1);
    EXPECT_NEAR(pointer().x, kMiddle.x + 300, 0.01);
}

// Flies toward the world point under the pointer at a steady speed, as a mover does, and a
// camera that follows it: the joystick's case.
class Chaser final : public Component {
public:
    float speed = 3;  // world units per second

protected:
    // The aim is worked out anew in each physics step, because the camera moves and a pointer at
    // rest on the screen then lies over another world point. The scene must have a main camera
    // before the first step.
    void onPhysicsStep() override {
        const Camera* camera = rendering().mainCamera();
        const Vec3 aim = camera->screenToWorld(input().pointerPosition(), 0);
        transform().setPosition(moveToward(transform().position(), aim, speed * time().fixedDeltaTime()));
    }
};
class FollowingCamera final : public Component {
public:
    ObjectRef target;

protected:
    // The camera moves in the late frame, after the orb has flown, which brings the orb back to
    // the middle of the screen. It keeps its own z, so its distance from the scene does not
    // change. The target must be set before the first late frame.
    void onLateFrame() override {
        const Vec3 at = target->transform().position();
        transform().setPosition({at.x, at.y, transform().position().z});
    }
};

class JoystickSteering : public ::testing::Test {
protected:
    JoystickSteering() {
        Camera& camera = t.camera(8);  // 45 pixels a unit on the 720-pixel-high screen
        orb = &t.object("Orb");
        chaser = &t.add<Chaser>(*orb);
        t.add<FollowingCamera>(camera.object(), [&](FollowingCamera& f) { f.target = orb->ref(); });
        steering = &t.add<PointerSteering>(t.object("Steering"), [&](PointerSteering& s) {
            s.target = orb->ref();
            // 90 pixels are 2 world units here. At 3 units a second the orb would need two thirds
            // of a second to get there, and the pointer is placed ahead of it again in each frame,
            // so it does not catch up while a key is held.
            s.reach = 90;
        });
        engine::InputFrame start;
        start.pointer = kMiddle;  // the mouse rests on the orb
        t.frame(1.0f / 60, start);
    }
    // Runs only the frame in which the keys go down. They stay held through later frames until
    // release() names them.
    void press(std::vector<int> codes, float frameTime = 1.0f / 60) {
        engine::InputFrame down;
        down.keysPressed = std::move(codes);
        t.frame(frameTime, down);
    }
    void release(std::vector<int> codes, float frameTime = 1.0f / 60) {
        engine::InputFrame up;
        up.keysReleased = std::move(codes);
        t.frame(frameTime, up);
    }
    Vec2 pointer() { return t.engine().input().pointerPosition(); }
    Vec2 orbOnScreen() {
        return t.engine().rendering().mainCamera()->worldToScreen(orb->transform().position());
    }
    // The steered pointer as the draw view reports it, empty while the mouse has the pointer or a
    // focus panel is open.
    std::optional<Vec2> marked() { return t.engine().drawView().steeredPointer(); }

    TestEngine t;
    SceneObject* orb = nullptr;
    Chaser* chaser = nullptr;
    PointerSteering* steering = nullptr;
};

TEST_F(JoystickSteering, HeldKeysPutThePointerAtTheReachFromTheOrbInTheirDirection) {
    const struct {
        std::vector<int> codes;
        Vec2 direction;
    } cases[] = {{{keys::RightArrow}, {1, 0}},
                 {{keys::W}, {0, 1}},
                 {{keys::GamepadLeft}, {-1, 0}},
                 {{keys::S, keys::D}, glm::normalize(Vec2(1, -1))}};  // a diagonal reaches no farther
    for (const auto& c : cases) {
        SCOPED_TRACE(keys::name(c.codes.front()));
        press(c.codes);
        for (int i = 0; i < 30; ++i) {
            // The orb covers 3 * 45 / 60 = 2.25 pixels in an average frame, and the bound of 3.9
            // leaves room for that lag.
            t.frame();
            // Placed at the start of the frame, before the orb moved in it.
            EXPECT_LT(glm::length(pointer() - (orbOnScreen() + c.direction * 90.0f)), 0.01f * 90 + 3);
        }
        release(c.codes);
    }
    engine::InputFrame push;
    // Half a push downwards gives half the reach, -0.5 * 90 = -45 pixels.
    push.axes = {{std::string(stickaxes::LeftX), 0}, {std::string(stickaxes::LeftY), -0.5f}};
    t.frame(1.0f / 60, push);
    t.frame();
    EXPECT_NEAR(pointer().y - orbOnScreen().y, -45, 3) << "the stick in proportion";
}

// Held for one second, a key takes the orb as far at every frame rate, and it stops as the key
// is let go, although the camera follows it and the pointer it flies to never stands still.
TEST_F(JoystickSteering, TheOrbFliesAsFarAtEveryFrameRateAndStopsWhenTheKeyIsLetGo) {
    for (const float frameTime : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        SCOPED_TRACE(frameTime);
        // The orb is not put back between the frame rates, so each pass measures from where the
        // last one ended.
        const Vec3 from = orb->transform().position();
        press({keys::RightArrow}, frameTime);
        // The press was the first frame, so 59 more make up the second at 60 Hz. lround is needed
        // because 1 / frameTime may fall just short of the whole number, and a plain cast would
        // then lose a frame.
        t.frames(static_cast<int>(std::lround(1 / frameTime)) - 1, frameTime);
        release({keys::RightArrow}, frameTime);
        const Vec3 letGo = orb->transform().position();
        // The tolerance of 0.1 units is what the orb flies in one frame at 30 Hz, the longest
        // frame tried.
        EXPECT_NEAR(letGo.x - from.x, chaser->speed, 0.1f);
        EXPECT_NEAR(letGo.y, from.y, 1e-4);
        t.seconds(2, frameTime);
        EXPECT_NEAR(orb->transform().position().x, letGo.x, 0.07f) << "stopped within a few frames";
        EXPECT_LT(glm::length(pointer() - orbOnScreen()), 0.01f) << "the pointer rests on the orb";
    }
}

TEST_F(JoystickSteering, AMouseMovementTakesOverAtOnceAndTheMarkerGoes) {
    EXPECT_FALSE(marked()) << "nothing steered yet: the mouse has the pointer";
    press({keys::UpArrow});
    t.seconds(0.5);
    ASSERT_TRUE(marked());
    EXPECT_EQ(*marked(), pointer());
    engine::InputFrame mouse;
    // This point lies 260 pixels right of the middle and 160 below it, as y grows upwards. The
    // camera keeps the orb in the middle, so the direction stays the same and one second takes the
    // orb roughly 2.6 units right and 1.6 down.
    mouse.pointer = Vec2(900, 200);
    t.frame(1.0f / 60, mouse);
    EXPECT_EQ(pointer(), Vec2(900, 200)) << "the mouse wins its frame, keys held or not";
    EXPECT_FALSE(marked());
    release({keys::UpArrow});
    const Vec3 letGo = orb->transform().position();
    t.seconds(1);
    EXPECT_EQ(pointer(), Vec2(900, 200)) << "let go, the keys leave the mouse's pointer alone";
    const Vec3 flown = orb->transform().position() - letGo;
    EXPECT_GT(flown.x, 0.5f) << "and the orb flies toward it, right and down";
    EXPECT_LT(flown.y, -0.5f);
    press({keys::LeftArrow});
    t.frame();
    EXPECT_NEAR(pointer().x, orbOnScreen().x - 90, 3) << "until they steer again";
}

TEST_F(JoystickSteering, APausePanelKeepsThePointerAndNothingLightsUnderAKeySteeredPointer) {
    SceneObject& canvas = t.object("Canvas");
    t.add<Canvas>(canvas);
    SceneObject& pausePanel = t.object("PausePanel", "Untagged", false, &canvas);
    t.add<RectTransform>(pausePanel, [](RectTransform& r) { r.size = {400, 400}; });
    t.add<FocusPanel>(pausePanel);
    SceneObject& resume = t.object("Resume", "Untagged", true, &pausePanel);
    t.add<RectTransform>(resume, [](RectTransform& r) { r.size = {300, 60}; });
    t.add<Button>(resume);
    // One short press is enough to hand the pointer to the keys. After the release it returns to
    // the orb in the middle of the screen, where the Resume button will lie, and it still counts
    // as steered.
    press({keys::D});
    release({keys::D});
    ASSERT_TRUE(marked());
    pausePanel.setActive(true);
    const Vec2 resting = pointer();
    press({keys::DownArrow});
    t.seconds(0.5);
    EXPECT_EQ(pointer(), resting) << "the open panel takes the keys";
    EXPECT_FALSE(marked()) << "no marker over the panel";
    EXPECT_FALSE(t.engine().ui().hovered())
        << "the resting pointer lies on the panel's button, lighting nothing";
    release({keys::DownArrow});
    engine::InputFrame mouse;
    // One pixel beside the first mouse position makes this a real movement while staying on the
    // 300 x 60 button. It gives the pointer back to the mouse, and with it the hover.
    mouse.pointer = kMiddle + Vec2(1, 0);
    t.frame(1.0f / 60, mouse);
    EXPECT_EQ(t.engine().ui().hovered(), resume.ref()) << "the mouse's pointer does";
}

}  // namespace
}  // namespace orbivore
