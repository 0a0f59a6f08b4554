/*
 * Switches the global audio pause and shows the result as a picture. The pause state is read from
 * the audio system each time rather than kept here, so the button follows changes made elsewhere
 * when its scene starts or it is clicked.
 */
#include "frontend/onofftoggle.h"

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/schema.h"
#include "platform/widgets.h"

namespace orbivore {

void ONOFFTOGGLE::describe(Schema<ONOFFTOGGLE>& schema) {
    schema.field("soundButton", &ONOFFTOGGLE::soundButton)
        .field("audioOFF", &ONOFFTOGGLE::audioOFF)
        .field("audioON", &ONOFFTOGGLE::audioON)
        .handler("SoundControl", &ONOFFTOGGLE::SoundControl);
}

void ONOFFTOGGLE::onStart() {
    // The pause may have been switched elsewhere (Buttonmanager.Mute) before this scene.
    showPicture(audio().paused() ? audioOFF : audioON);
}

void ONOFFTOGGLE::SoundControl() {
    const bool pausedBefore = audio().paused();
    audio().setPaused(!pausedBefore);
    // Chosen from the state before the switch: paused before means sound plays now, so audioON is
    // shown.
    showPicture(pausedBefore ? audioON : audioOFF);
}

void ONOFFTOGGLE::showPicture(const PictureRef& picture) {
    SceneObject* button = soundButton.get();
    Image* image = button ? button->component<Image>() : nullptr;
    // Only the picture is skipped; SoundControl has already switched the sound by then.
    if (!image) {
        log().warning(
            "ONOFFTOGGLE: soundButton has no Image, so the sound state is not shown; set it to the "
            "button, or the icon on it, whose Image shows the state.");
        return;
    }
    image->picture = picture;
}

}  // namespace orbivore
