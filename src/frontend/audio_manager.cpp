/*
 * Carries the two volumes between the preference store and the mixer: enabling pushes the stored
 * values through the sliders, starting writes them to the mixer directly, and disabling reads them
 * back. In between the mixer holds the working values, so the slider handlers store nothing.
 */
#include "frontend/audio_manager.h"

#include "arena/catalogue.h"
#include "platform/prefs.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
constexpr float kFullVolume = 0;  // decibels: what a first launch starts from
}  // namespace

void AudioManager::describe(Schema<AudioManager>& schema) {
    schema.field("musicSlider", &AudioManager::musicSlider)
        .field("sfxSlider", &AudioManager::sfxSlider)
        .handler("SetMusicVolume", &AudioManager::SetMusicVolume)
        .handler("SetSfxVolume", &AudioManager::SetSfxVolume);
}

void AudioManager::SetMusicVolume(float volume) {
    audioMixer().setParameter(mixer::MusicVolume, volume);
}

void AudioManager::SetSfxVolume(float volume) {
    audioMixer().setParameter(mixer::SfxVolume, volume);
}

void AudioManager::onEnable() {
    // Setting a slider calls its value-change bindings, so the mixer follows it.
    if (Slider* slider = musicSlider.get())
        slider->setValue(prefs().getFloat(prefkeys::MusicVolume, kFullVolume));
    if (Slider* slider = sfxSlider.get())
        slider->setValue(prefs().getFloat(prefkeys::SfxVolume, kFullVolume));
}

// Writes to the mixer directly because onEnable leaves a parameter untouched when its slider is
// unset.
void AudioManager::onStart() {
    audioMixer().setParameter(mixer::MusicVolume, prefs().getFloat(prefkeys::MusicVolume, kFullVolume));
    audioMixer().setParameter(mixer::SfxVolume, prefs().getFloat(prefkeys::SfxVolume, kFullVolume));
}

// Reads the mixer rather than the sliders, so there is a value to store even where a slider is
// unset.
void AudioManager::onDisable() {
    prefs().setFloat(prefkeys::MusicVolume, audioMixer().parameter(mixer::MusicVolume));
    prefs().setFloat(prefkeys::SfxVolume, audioMixer().parameter(mixer::SfxVolume));
    prefs().save();
}

}  // namespace orbivore
