/*
 * Feeds made-up SDL events and a virtual controller to a real window, and checks what polling
 * makes of them: key codes, pointer positions, axes, clicks, the screen size or the end of the
 * loop. Most cases queue events, poll once, run the polled input through a headless engine as one
 * frame, and then look at the input itself or at the engine's state. What is queued before one
 * poll lands in one frame, so where a test puts its polls decides what it tests. The key table
 * alone needs no window.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/key_codes.h"
#include "desktop_test_support.h"

namespace orbivore::testing {
namespace {

struct KeyCase {
    SDL_Keycode sdl;
    int ours;
};

TEST(KeyCodes, SdlKeysBecomeThePlatformCodes) {
    // The digit is expected as its character code and left Ctrl as the bare number 306. Caps Lock
    // stands for the keys without a code, which must give None.
    const KeyCase cases[] = {{SDLK_ESCAPE, keys::Escape},
                             {SDLK_SPACE, keys::Space},
                             {SDLK_a, keys::A},
                             {SDLK_z, keys::Z},
                             {SDLK_0, '0'},
                             {SDLK_RETURN, keys::Return},
                             {SDLK_UP, keys::UpArrow},
                             {SDLK_DOWN, keys::DownArrow},
                             {SDLK_RIGHT, keys::RightArrow},
                             {SDLK_LEFT, keys::LeftArrow},
                             {SDLK_F1, keys::F1},
                             {SDLK_F12, keys::F12},
                             {SDLK_LSHIFT, keys::LeftShift},
                             {SDLK_LCTRL, 306},
                             {SDLK_CAPSLOCK, keys::None}};
    for (const KeyCase& c : cases)
        EXPECT_EQ(desktop::keyCodeFor(c.sdl), c.ours) << SDL_GetKeyName(c.sdl);
}

// The arrow keys steer a "Horizontal" axis, as the game's configuration has them.
engine::ContentConfiguration arrowKeysSteer() {
    engine::ContentConfiguration content;
    // The first list pulls the axis to -1 and the second to 1.
    content.input.axes["Horizontal"] = {{keys::LeftArrow}, {keys::RightArrow}};
    return content;
}

// The helpers only put events in SDL's queue; nothing reaches the window or the engine before the
// next poll. Mouse and key events carry this window's ID, as real ones do.
class WindowInput : public WindowTest {
protected:
    WindowInput() : WindowTest(arrowKeysSteer()) {}
    void push(SDL_Event event) { SDL_PushEvent(&event); }
    // x and y count from the window's top left corner, y downward, as SDL has them.
    void mouseMove(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(&window().window());
        event.motion.x = x;
        event.motion.y = y;
        push(event);
    }
    void mouseButton(int x, int y, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(&window().window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        push(event);
    }
    // `repeat` marks the presses a system sends by itself while a key is held down.
    void key(SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = SDL_GetWindowID(&window().window());
        event.key.keysym.sym = sym;
        event.key.repeat = repeat;
        push(event);
    }
    // x and y are fractions of the window from 0 to 1, not pixels. The fixed finger ID makes a
    // down and a later up the same touch.
    void finger(SDL_EventType type, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = 7;
        event.tfinger.x = x;
        event.tfinger.y = y;
        push(event);
    }
    // One polled frame, run through the engine.
    desktop::DesktopFrame pollAndRun() {
        // The poll gives nothing once the window is closed. That fails the expectation but does
        // not stop the test, so an empty frame stands in below and nothing empty is dereferenced.
        auto polled = window().poll(game_.engine());
        EXPECT_TRUE(polled);
        desktop::DesktopFrame result = polled ? std::move(*polled) : desktop::DesktopFrame{};
        frame(result.input);
        return result;
    }
    static bool has(const std::vector<int>& codes, int code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }
};

TEST_F(WindowInput, TheMouseArrivesAsTheCentreOfItsPixelCountedFromTheBottomLeft) {
    mouseMove(10, 20);
    const desktop::DesktopFrame polled = pollAndRun();
    ASSERT_TRUE(polled.input.pointer);
    // In a window 240 high, row 20 has its centre at 240 - 20.5 = 219.5 from the bottom.
    const Vec2 expected(10.5f, kWindowHeight - 20.5f);
    EXPECT_EQ(*polled.input.pointer, expected);
    EXPECT_EQ(game_.engine().input().pointerPosition(), expected);
}

TEST_F(WindowInput, KeysArriveByOurCodesAndRepeatsAreIgnored) {
    key(SDLK_LEFT, true);
    key(SDLK_LEFT, true, true);
    const desktop::DesktopFrame pressed = pollAndRun();
    // Comparing the whole list, not just looking for the key, is what catches a repeat counted as
    // a second press.
    EXPECT_EQ(pressed.input.keysPressed, std::vector<int>{keys::LeftArrow});
    EXPECT_FLOAT_EQ(game_.engine().input().axis("Horizontal"), -1);
    key(SDLK_LEFT, false);
    EXPECT_TRUE(has(pollAndRun().input.keysReleased, keys::LeftArrow));
    EXPECT_FLOAT_EQ(game_.engine().input().axis("Horizontal"), 0);
}

// `name` becomes part of the test's name, so it may hold only letters, digits and underscores.
struct ClickTiming {
    const char* name;
    bool releaseInSameFrame;
};

class ButtonClicks : public WindowInput, public ::testing::WithParamInterface<ClickTiming> {};

TEST_P(ButtonClicks, AMouseClickOnAButtonReachesItsHandler) {
    // The offset is in engine units with y upward: from the middle (160, 120) the button's centre
    // goes to (210, 90), which is y = 150 from the top in SDL's count.
    SceneObject& play = element("Play", {100, 40}, {50, -30});
    game_.add<Image>(play);
    int clicks = 0;
    game_.add<Button>(play, [&](Button& button) {
        button.onClick.push_back(HandlerBinding([&](const HandlerArgument&) { ++clicks; }, {}));
    });
    // The button's middle in window units: x from the left, y from the top.
    const int x = kWindowWidth / 2 + 50, y = kWindowHeight / 2 + 30;

    mouseMove(x, y);
    mouseButton(x, y, true);
    // With the extra poll the engine sees the press one frame before the release; without it both
    // come in a single frame, and the click must not be lost.
    if (!GetParam().releaseInSameFrame) pollAndRun();
    mouseButton(x, y, false);
    pollAndRun();
    EXPECT_EQ(clicks, 1);

    // Pressing beside it clicks nothing.
    mouseButton(5, 5, true);
    // No mouse move comes before this press, so the button event's own position has to move the
    // pointer. Left where it was, it would still be over the button and click again.
    mouseButton(5, 5, false);
    pollAndRun();
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Timings, ButtonClicks,
                         ::testing::Values(ClickTiming{"PressAndReleaseInOneFrame", true},
                                           ClickTiming{"PressAndReleaseInTwoFrames", false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(WindowInput, AKeyReleasedAndPressedAgainInOneFrameIsStillHeld) {
    key(SDLK_SPACE, true);
    pollAndRun();
    key(SDLK_SPACE, false);
    key(SDLK_SPACE, true);
    pollAndRun();
    // This frame brings no new events, so the key has to be held from the frame before. Taking
    // that frame's release as the last word would have let it go.
    pollAndRun();
    EXPECT_TRUE(game_.engine().input().key(keys::Space));
}

// The window loop polls every displayed frame but takes input only for engine frames.
TEST_F(WindowInput, InputOfSeveralPollsWaitsForTheNextTakeAndArrivesOnce) {
    key(SDLK_SPACE, true);
    ASSERT_TRUE(window().pollEvents(game_.engine()));
    key(SDLK_SPACE, false);
    key(SDLK_F12, true);
    mouseMove(10, 20);
    ASSERT_TRUE(window().pollEvents(game_.engine()));
    mouseMove(30, 40);
    ASSERT_TRUE(window().pollEvents(game_.engine()));

    // The press and the release came in different polls, yet both must be in this one take. Of the
    // two mouse moves only the last counts.
    const engine::InputFrame taken = window().takeInput();
    EXPECT_TRUE(has(taken.keysPressed, keys::Space));
    EXPECT_TRUE(has(taken.keysReleased, keys::Space));
    EXPECT_EQ(taken.pointer, Vec2(30.5f, kWindowHeight - 40.5f)) << "the pointer where it went last";
    const engine::InputFrame next = window().takeInput();
    EXPECT_TRUE(next.keysPressed.empty());
    EXPECT_TRUE(next.keysReleased.empty());
    EXPECT_FALSE(next.pointer);
    // F12 asked for a screenshot several calls ago. The request is kept apart from the input,
    // outlasts both takes above, and is cleared by the first call that reads it.
    EXPECT_TRUE(window().takeScreenshotRequest());
    EXPECT_FALSE(window().takeScreenshotRequest());
}

TEST_F(WindowInput, AFingerSteersThePointerAndPressesMouse0) {
    finger(SDL_FINGERDOWN, 0.25f, 0.75f);
    const desktop::DesktopFrame down = pollAndRun();
    // 0.25 of 320 is 80, and 0.75 down from the top leaves 0.25 of 240, or 60, from the bottom.
    // Unlike the mouse, no half pixel is added.
    EXPECT_EQ(down.input.pointer, Vec2(kWindowWidth * 0.25f, kWindowHeight * 0.25f));
    EXPECT_TRUE(game_.engine().input().key(keys::Mouse0));
    // The finger lifts at another place than it came down, and the pointer must follow it there.
    finger(SDL_FINGERUP, 0.5f, 0.5f);
    pollAndRun();
    EXPECT_FALSE(game_.engine().input().key(keys::Mouse0));
    EXPECT_EQ(game_.engine().input().pointerPosition(), Vec2(kWindowWidth * 0.5f, kWindowHeight * 0.5f));
}

TEST_F(WindowInput, AControllersLeftStickDrivesTheHorizontalAxisOutsideItsDeadZone) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "No virtual controller: " << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_TRUE(stick) << SDL_GetError();
    pollAndRun();  // the controller arrives

    // 16384 of 32767 is a half, so values outside the dead zone are not stretched; 3000 is about
    // 0.09 and counts as rest. That case comes last because the arrow key check below needs the
    // stick at rest.
    const std::pair<Sint16, float> cases[] = {{16384, 0.5f}, {-32767, -1}, {3000, 0}};
    for (auto [raw, axis] : cases) {
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, raw);
        pollAndRun();
        EXPECT_NEAR(game_.engine().input().axis("Horizontal"), axis, 1e-3) << raw;
    }
    // At rest the arrow keys still steer.
    key(SDLK_RIGHT, true);
    pollAndRun();
    EXPECT_FLOAT_EQ(game_.engine().input().axis("Horizontal"), 1);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
}

TEST_F(WindowInput, AControllersButtonsArriveAsGamepadKeysAndItsStickAsTheStickAxes) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "No virtual controller: " << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_TRUE(stick) << SDL_GetError();
    pollAndRun();  // the controller arrives

    const std::pair<SDL_GameControllerButton, int> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, keys::GamepadA},
        {SDL_CONTROLLER_BUTTON_B, keys::GamepadB},
        {SDL_CONTROLLER_BUTTON_START, keys::GamepadStart},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, keys::GamepadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, keys::GamepadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, keys::GamepadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, keys::GamepadRight}};
    // Press and release each get a poll of their own, because keyDown and keyUp are asked about
    // the frame in which the change arrives.
    for (auto [button, code] : buttons) {
        SDL_JoystickSetVirtualButton(stick, button, SDL_PRESSED);
        pollAndRun();
        EXPECT_TRUE(game_.engine().input().keyDown(code)) << keys::name(code);
        SDL_JoystickSetVirtualButton(stick, button, SDL_RELEASED);
        pollAndRun();
        EXPECT_TRUE(game_.engine().input().keyUp(code)) << keys::name(code);
    }

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's y axis is negative upward and the engine's stick positive upward, so -16384 must
    // arrive as 0.5.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -16384);  // pushed up half way
    pollAndRun();
    EXPECT_NEAR(game_.engine().input().stick().x, 1, 1e-3);
    EXPECT_NEAR(game_.engine().input().stick().y, 0.5, 1e-3);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    // 2000 is about 0.06 of full travel, within the dead zone, so y must come out as exactly 0.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 2000);  // at rest, a little off
    pollAndRun();
    EXPECT_EQ(game_.engine().input().stick(), Vec2(0, 0)) << "coming to rest is sent too";
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
}

TEST_F(WindowInput, ANewWindowSizeBecomesTheEnginesScreenSize) {
    SDL_SetWindowSize(&window().window(), 400, 300);
    // The X server answers the resize in its own time; a few frames are plenty.
    for (int i = 0; i < 20 && game_.engine().rendering().screenSize() != Vec2(400, 300); ++i)
        pollAndRun();
    // The loop above gives up after twenty polls, so a resize that never arrives fails here
    // instead of hanging the test.
    EXPECT_EQ(game_.engine().rendering().screenSize(), Vec2(400, 300));
}

TEST_F(WindowInput, ClosingTheWindowEndsThePolling) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // Only one quit event is queued, so the second poll finds none and must still say the window
    // is closed.
    EXPECT_FALSE(window().poll(game_.engine()));
    EXPECT_FALSE(window().poll(game_.engine()));
}

}  // namespace
}  // namespace orbivore::testing
