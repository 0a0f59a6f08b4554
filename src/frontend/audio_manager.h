#pragma once
// The music and effects volumes: two sliders that drive the mixer's decibel parameters
// "musicVolume" and "sfxVolume", kept in the preference store under the same keys. The
// store is read when the manager is enabled and started, and written (and flushed to disk)
// only when it is disabled: leaving the scene, hiding its object or quitting. Moving a
// slider meanwhile changes the mixer alone.
//
// The sliders may be left unset: a scene without them (the main menu) still gives the mixer
// the stored volumes at its start step, so they hold from the first screen of a launch.

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/widgets.h"

namespace orbivore {

class AudioManager : public Component {
public:
    // The mixer is the audio platform's, one for the game, rather than a scene object.
    AudioMixer& audioMixer() const { return audio().mixer(); }
    ComponentRef<Slider> musicSlider;  // values are mixer decibels
    ComponentRef<Slider> sfxSlider;    // values are mixer decibels

    static void describe(Schema<AudioManager>& schema);

    // Bound to the sliders' value changes.
    void SetMusicVolume(float volume);
    void SetSfxVolume(float volume);

protected:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
};

}  // namespace orbivore
