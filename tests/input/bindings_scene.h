#pragma once
// A key bindings screen built in code: a GameInput on "Controls" and one button per binding,
// each with its label and its InputComponent.

#include <string>
#include <utility>
#include <vector>

#include "input/game_input.h"
#include "input/input_component.h"
#include "platform/input.h"
#include "platform/widgets.h"
#include "support/test_engine.h"

namespace orbivore::testing {

struct DefaultBinding {
    std::string name;
    int defaultKey;
};

inline const std::vector<DefaultBinding> kForwardAndBack = {{"Forward", keys::W}, {"Back", keys::S}};

// Builds the screen in the running scene; the buttons are named "<binding>Button" and their
// labels "<binding>Label", whose text starts as "?".
inline GameInput& addBindings(engine::World& world, const std::vector<DefaultBinding>& bindings,
                              std::string fileName = std::string(GameInput::kDefaultFileName)) {
    std::vector<ComponentRef<InputComponent>> list;
    for (const DefaultBinding& wanted : bindings) {
        SceneObject& button = world.createObject(wanted.name + "Button");
        SceneObject& label = world.createObject(wanted.name + "Label", "Untagged", &button);
        TextLabel& text = world.addComponent<TextLabel>(label, [](TextLabel& l) { l.text = "?"; });
        InputComponent& binding = world.addComponent<InputComponent>(button, [&](InputComponent& b) {
            b._buttonText = ComponentRef<TextLabel>(label.ref(), &text);
            b._defaultKeyName = wanted.name;
            b._defaultKeyCode = wanted.defaultKey;
        });
        world.addComponent<Button>(button, [&](Button& b) {
            b.onClick.push_back(
                HandlerBinding([&binding](const HandlerArgument&) { binding.ButtonSetKey(); }, {}));
        });
        list.emplace_back(button.ref(), &binding);
    }
    SceneObject& controls = world.createObject("Controls");
    return world.addComponent<GameInput>(controls, [&](GameInput& g) {
        g.fileName = std::move(fileName);
        g._input = list;
    });
}

inline InputComponent& binding(TestEngine& t, const std::string& name) {
    return *t.world().findByName(name + "Button")->component<InputComponent>();
}
inline const std::string& labelOf(TestEngine& t, const std::string& name) {
    return t.world().findByName(name + "Label")->component<TextLabel>()->text;
}

inline engine::InputFrame pressing(std::vector<int> codes) {
    engine::InputFrame frame;
    frame.keysPressed = std::move(codes);
    return frame;
}

}  // namespace orbivore::testing
