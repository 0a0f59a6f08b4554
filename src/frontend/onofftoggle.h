#pragma once
// The sound on/off button: switches the platform's global audio pause and shows which way it
// stands on an image: the button's own, or an icon on it (the main menu's speaker beside its
// caption). The pause is not stored; every launch starts with sound on.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"
#include "platform/render.h"

namespace orbivore {

class ONOFFTOGGLE : public Component {
public:
    ObjectRef soundButton;  // whose Image shows the state: the button, or an icon on it
    PictureRef audioOFF;    // picture shown while sound is paused
    PictureRef audioON;     // picture shown while sound plays

    static void describe(Schema<ONOFFTOGGLE>& schema);

    void SoundControl();

protected:
    void onStart() override;

private:
    void showPicture(const PictureRef& picture);
};

}  // namespace orbivore
