/*
 * Holds a connection to the class-wide selection notification while enabled, and on each name
 * raised switches every direct child on or off by comparing names.
 */
#include "frontend/character_selector_client.h"

#include "frontend/character_selector.h"
#include "platform/schema.h"

namespace orbivore {

void CharacterSelectorClient::describe(Schema<CharacterSelectorClient>&) {}

void CharacterSelectorClient::onEnable() {
    selection_ = classWide<CharacterSelector::ClassWide>().OnCharacterSelected.connect(
        [this](const std::string& name) { CharacterSelected(name); });
}

void CharacterSelectorClient::onDisable() {
    // Replacing the connection with an empty one ends the listening, so the handler, which
    // captures this, is not called while disabled.
    selection_ = {};
}

void CharacterSelectorClient::CharacterSelected(const std::string& characterName) {
    Transform& looks = transform();
    for (std::size_t i = 0; i < looks.childCount(); ++i) {
        SceneObject& look = looks.child(i).object();
        look.setActive(look.name() == characterName);
    }
}

}  // namespace orbivore
