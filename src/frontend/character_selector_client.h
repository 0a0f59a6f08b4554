#pragma once
// Shows the chosen skin: its object's direct children are the alternative looks, each named
// exactly like a character template. While enabled it listens to the selector's class-wide
// OnCharacterSelected and shows the child of the chosen name, hiding the others. A name that
// matches no child hides them all.
//
// It hears only what a selector raises while it listens: the player choosing, and the stored
// choice announced at the start step of a selector in the same scene (enabling comes before
// every start step). A play scene therefore holds a selector whose canvas stays hidden.

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/notification.h"

namespace orbivore {

class CharacterSelectorClient : public Component {
public:
    static void describe(Schema<CharacterSelectorClient>& schema);

    void CharacterSelected(const std::string& characterName);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Connection selection_;
};

}  // namespace orbivore
