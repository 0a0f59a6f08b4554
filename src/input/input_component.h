#pragma once
// One key binding, on the button that shows it: its name (what other code asks the
// key-binding service for), its default key and its current key. Pressing the button
// captures the next key pressed as the binding's key; Escape cancels.

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/input.h"
#include "platform/object_ref.h"

namespace orbivore {

class InputComponent : public Component {
public:
    ComponentRef<TextLabel> _buttonText;  // the button's label: shows the current key's name
    std::string _defaultKeyName;          // the binding's name, on its line in the bindings file
    int _defaultKeyCode = keys::None;
    int keyCode = keys::None;  // the current key; set by the service and the capture
    SequenceId keyCapture;     // the running capture, or none
    std::string tmpKey;        // the label's text when the capture began, put back on cancel

    const ComponentRef<TextLabel>& buttonText() const { return _buttonText; }
    const std::string& defaultKeyName() const { return _defaultKeyName; }
    int defaultKeyCode() const { return _defaultKeyCode; }

    static void describe(Schema<InputComponent>& schema);

    // Bound to the binding's button: the label reads "Press Key" until a key is pressed.
    void ButtonSetKey();

    // Sets the current key and shows its name on the label.
    void setKey(int code);

protected:
    // Hiding the button (closing the bindings panel) ends a capture as a cancel does.
    void onDisable() override;

private:
    Sequence CaptureKey();
    void showOnLabel(const std::string& text);
};

}  // namespace orbivore
