/*
 * Sorts SDL events into two input frames: current_, which the coming take() hands over, and next_,
 * which holds what must wait for the take after it. handle() gets one event at a time: keys,
 * buttons and the first finger go through press() and release(), positions overwrite the pointer,
 * and stick movement is kept in stick_ until take() writes it out. setViewport() has to run before
 * positions mean anything, since mouse and finger coordinates are both scaled by the sizes it
 * stores.
 */
#include "desktop/input_collector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/key_codes.h"
#include "platform/input.h"

namespace orbivore::desktop {

namespace {

bool contains(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The two side buttons count on from Mouse2. Other buttons give None, which press() and release()
// drop.
int mouseKey(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return keys::Mouse0;
        case SDL_BUTTON_RIGHT:
            return keys::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return keys::Mouse2;
        case SDL_BUTTON_X1:
            return keys::Mouse2 + 1;
        case SDL_BUTTON_X2:
            return keys::Mouse2 + 2;
        default:
            return keys::None;
    }
}

}  // namespace

// Sizes are raised to at least 1 by 1, so toEnginePixel() can divide by the window size even when
// it is reported as zero.
void InputCollector::setViewport(Vec2 windowSize, Vec2 pixelSize) {
    windowSize_ = glm::max(windowSize, Vec2(1, 1));
    pixelSize_ = glm::max(pixelSize, Vec2(1, 1));
}

void InputCollector::setPointerLocked(bool locked) {
    pointerLocked_ = locked;
}

// At 1280 by 720 with equal sizes, window position (0, 0) becomes (0.5, 719.5). With twice the
// pixels per window unit, 640 by 360 drawn at 1280 by 720, it becomes (1, 719).
Vec2 InputCollector::toEnginePixel(float windowX, float windowY) const {
    const Vec2 scale = pixelSize_ / windowSize_;
    return {(windowX + 0.5f) * scale.x, pixelSize_.y - (windowY + 0.5f) * scale.y};
}

void InputCollector::press(int code) {
    if (code == keys::None) return;
    if (contains(current_.keysReleased, code))
        next_.keysPressed.push_back(code);
    else
        current_.keysPressed.push_back(code);
}

// A release follows its press into the same frame. For down, up, down, up within one take,
// current_ gets the first pair and next_ the second; a second release left in current_ would leave
// the key held after the next frame.
void InputCollector::release(int code) {
    if (code == keys::None) return;
    if (contains(next_.keysPressed, code))
        next_.keysReleased.push_back(code);
    else
        current_.keysReleased.push_back(code);
}

void InputCollector::pressController(Uint8 button, bool down) {
    int code = keys::None;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            code = keys::GamepadA;
            break;
        case SDL_CONTROLLER_BUTTON_B:
            code = keys::GamepadB;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            code = keys::GamepadStart;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            code = keys::GamepadLeft;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            code = keys::GamepadRight;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            code = keys::GamepadUp;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            code = keys::GamepadDown;
            break;
        default:
            return;
    }
    down ? press(code) : release(code);
}

void InputCollector::moveStick(Uint8 axis, Sint16 raw) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // Sint16 reaches -32768, which divides to just below -1, hence the clamp.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // The dead zone is cut per axis and the rest is not rescaled: raw 6553 reads as 0, raw 6554 as
    // about 0.2. A stick pushed right with a slight tilt upward therefore gives a purely
    // horizontal value.
    const float outsideDeadZone = std::abs(value) < kStickDeadZone ? 0.0f : value;
    // SDL's stick points down for positive values; ours, as the screen's y, up.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        stick_.x = outsideDeadZone;
    else
        stick_.y = -outsideDeadZone;
}

void InputCollector::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Touch screens also send made-up mouse events; the finger events cover them.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            current_.pointer =
                toEnginePixel(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            // The button event carries its own position, so a click lands where it happened even
            // if no motion event came before it.
            current_.pointer =
                toEnginePixel(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const int code = mouseKey(event.button.button);
            event.type == SDL_MOUSEBUTTONDOWN ? press(code) : release(code);
            break;
        }
        case SDL_KEYDOWN:
            // A held key keeps sending repeats; only the first down event counts as a press.
            if (!event.key.repeat) press(keyCodeFor(event.key.keysym.sym));
            break;
        case SDL_KEYUP:
            release(keyCodeFor(event.key.keysym.sym));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the first finger steers; others land while it is down and are ignored.
            if (event.type == SDL_FINGERDOWN && !finger_) {
                finger_ = event.tfinger.fingerId;
                press(keys::Mouse0);
            }
            // An empty finger_ compares unequal to any id, so this also drops events of fingers
            // that were already down when the tracked one lifted.
            if (finger_ != event.tfinger.fingerId) return;
            // SDL gives touch positions as shares of the window from the top-left, so they scale
            // by the pixel size directly: y 0.25 on a 720 pixel high screen becomes 540.
            current_.pointer = Vec2(event.tfinger.x * pixelSize_.x, (1 - event.tfinger.y) * pixelSize_.y);
            if (event.type == SDL_FINGERUP) {
                release(keys::Mouse0);
                finger_.reset();
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, while later events name the instance
            // id. The map is keyed by the instance id so that the removal below finds its entry.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                controllers_[id] = ControllerHandle(controller);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllers_.erase(event.cdevice.which);
            // Without this a stick held over while its controller is unplugged would go on
            // steering. The next take() sees the change and sends the zero.
            if (controllers_.empty()) stick_ = Vec2(0, 0);
            break;
        case SDL_CONTROLLERAXISMOTION:
            moveStick(event.caxis.axis, event.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pressController(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

engine::InputFrame InputCollector::take() {
    // Applied here and not in handle(), so it overrides whatever motion was gathered since the
    // last take.
    if (pointerLocked_) current_.pointer = pixelSize_ * 0.5f;
    // A resting stick sends nothing to "Horizontal", so the arrow keys keep driving that axis;
    // the engine sets it back to zero by itself once neither sends. The stick's own axes keep
    // their value until they change, so they are sent when they do, coming to rest included.
    if (stick_.x != 0) current_.axes["Horizontal"] = stick_.x;
    // A stick held at 0.5 over three takes sends "Horizontal" three times but these two axes once.
    if (stick_ != sentStick_) {
        current_.axes[std::string(stickaxes::LeftX)] = stick_.x;
        current_.axes[std::string(stickaxes::LeftY)] = stick_.y;
        sentStick_ = stick_;
    }
    // What was held back opens the new frame. A moved-from frame has no promised contents, so
    // next_ is reset explicitly.
    engine::InputFrame frame = std::move(current_);
    current_ = std::move(next_);
    next_ = {};
    return frame;
}

}  // namespace orbivore::desktop
