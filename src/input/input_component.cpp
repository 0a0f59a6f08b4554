#include "input/input_component.h"

#include "platform/schema.h"
#include "platform/widgets.h"

namespace orbivore {

void InputComponent::describe(Schema<InputComponent>& schema) {
    schema.field("_buttonText", &InputComponent::_buttonText)
        .field("_defaultKeyName", &InputComponent::_defaultKeyName)
        .field("_defaultKeyCode", &InputComponent::_defaultKeyCode)
        .handler("ButtonSetKey", &InputComponent::ButtonSetKey);
}

void InputComponent::setKey(int code) {
    keyCode = code;
    showOnLabel(keys::name(code));
}

void InputComponent::showOnLabel(const std::string& text) {
    if (_buttonText) _buttonText->text = text;
}

void InputComponent::ButtonSetKey() {
    // A second press while capturing starts over but keeps the text from before the first,
    // so that a cancel never leaves "Press Key" on the button.
    if (keyCapture) {
        stopSequence(keyCapture);
    } else {
        tmpKey = _buttonText ? _buttonText->text : std::string();
    }
    showOnLabel("Press Key");
    keyCapture = startSequence(CaptureKey());
}

void InputComponent::onDisable() {
    if (!keyCapture) return;
    stopSequence(keyCapture);
    keyCapture = {};
    showOnLabel(tmpKey);
}

Sequence InputComponent::CaptureKey() {
    // The click that pressed the button is not the new key.
    co_await nextFrame();
    while (true) {
        if (input().keyDown(keys::Escape)) {
            showOnLabel(tmpKey);
            keyCapture = {};
            co_return;
        }
        // Every key that went down this frame is taken in ascending order, so the highest wins.
        bool captured = false;
        for (int code = keys::None + 1; code < keys::Count; ++code) {
            if (!input().keyDown(code)) continue;
            setKey(code);
            captured = true;
        }
        if (captured) {
            keyCapture = {};
            co_return;
        }
        co_await nextFrame();
    }
}

}  // namespace orbivore
