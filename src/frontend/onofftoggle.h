#pragma once
// The sound on/off button: switches the platform's global audio pause and shows on the
// button's image which way it stands. The pause is not stored; every launch starts with
// sound on.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"
#include "platform/render.h"

namespace orbivore {

class ONOFFTOGGLE : public Component {
public:
    ObjectRef soundButton;  // the button whose Image shows the state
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
