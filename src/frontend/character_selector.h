#pragma once
// The skin shop's carousel. At its start step it spawns one copy of every character
// template onto a horizontal strip; the copy nearest to a centre marker is the current one:
// it is enlarged, its name shows, and either a choose control (free or owned) or its price
// with a buy control (not owned yet). The strip glides until the current copy sits on the
// marker; the player drags it, or steps it one copy at a time with the "Horizontal" axis or
// the step buttons.
//
// Coins. The balance is the store's "money"; the balance label only shows it. Buying writes
// the ownership entry (the copy's full name, spawn suffix included, holding 7) and the new
// balance as one store batch, so a crash never spends the coins without the skin or gives
// the skin for free.
//
// Choosing stores the template's name (the copy's name cut before its first "(") under
// "SelectedPlayer" and raises the class-wide OnCharacterSelected, which every enabled
// CharacterSelectorClient hears. At its start step the selector also announces a stored
// choice: a client hears it only from a selector in its own scene.

#include <string>
#include <vector>

#include "frontend/character_property.h"
#include "frontend/swipe.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/notification.h"
#include "platform/time.h"
#include "platform/widgets.h"

namespace orbivore {

class CharacterSelector : public Component {
public:
    struct ClassWide {
        // The chosen character's name: raised when the player chooses, and at a selector's
        // start step for the stored choice.
        Notification<std::string> OnCharacterSelected;
    };

    ComponentRef<RectTransform> panel;            // the strip that holds the copies; moves sideways
    ComponentRef<RectTransform> center;           // the selection marker
    std::vector<TemplateRef> characterTemplates;  // the characters, in carousel order
    std::vector<ObjectRef> characters;            // their copies, spawned at the start step
    ObjectRef btnFree;                            // the choose group: free or owned
    ObjectRef btnPrice;                           // the price and buy group: not owned yet
    ComponentRef<TextLabel> txtName;              // the current character's name
    ComponentRef<TextLabel> txtGeneralCash;       // the balance, in decimal
    ComponentRef<TextLabel> txtPriceCash;         // the current character's price
    std::vector<float> distance;                  // each copy's distance from the marker, in pixels
    bool dragging = false;
    bool checkJoystick = true;     // the axis has been at rest since the last step
    int minButtonNum = 0;          // the copy nearest to the marker
    int currentSelectedPly = -1;   // the current copy; -1 until the first frame step
    float objectScale = 1.7f;      // scale of the current copy
    int charactersDistance = 300;  // spacing of the copies on the strip, in pixels
    Swipe swipeDirection = Swipe::None;
    ObjectRef notEnoughCash;  // shown when a purchase is refused, hidden when the current copy changes

    static void describe(Schema<CharacterSelector>& schema);

    // Bound to controls.
    void CharacterSelected();
    void buyCharacterWithCash();
    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    // One copy back or on, as the axis steps.
    void previousCharacter() { step(Swipe::Left); }
    void nextCharacter() { step(Swipe::Right); }

    void lookAtPrice(int index);
    void scaleButtonCenter(int index);
    void LerpToBttn(int position);
    void checkJoystickKeyboardInput();
    Sequence ScaleTransform(ObjectRef transformTrg, Vec3 initScale, Vec3 endScale);
    static Vec3 absV3(Vec3 v);

    // The coins a character costs: price × CONVERSION_RATE, truncated toward zero.
    int costOf(const CharacterProperty& character) const;

protected:
    void onEnable() override;
    void onStart() override;
    void onFrame() override;

private:
    void spawnCharacters();
    void step(Swipe direction);
    void showBalance(int balance);
    void setCashColor(Color32 color);
    // The copy at `index` and its character, or nullptr when there is none.
    SceneObject* copyAt(int index) const;
    const CharacterProperty* characterAt(int index) const;
};

}  // namespace orbivore
