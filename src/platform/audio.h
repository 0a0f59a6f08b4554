#pragma once
// Audio: sound sources and clips, one-shot playback at a position, the mixer's decibel
// parameters ("musicVolume", "sfxVolume") and a global audio pause.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/clip_recipe.h"
#include "platform/component.h"
#include "platform/math.h"

namespace orbivore {

struct AudioClip {
    AudioClip() = default;
    // A clip made by code may leave its recipe out: a front end with sound plays a beep.
    AudioClip(std::string clipName, float seconds, ClipRecipe clipRecipe = {})
        : name(std::move(clipName)), length(seconds), recipe(std::move(clipRecipe)) {}

    std::string name;
    float length = 1;   // seconds
    ClipRecipe recipe;  // how a front end with sound makes it
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

class SoundSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1;
    bool loop = false;
    bool playOnStart = false;        // begins playing when the object is first enabled
    bool playOnShow = false;         // begins playing every time it is enabled, the first included
    std::string mixerGroup = "sfx";  // "music" or "sfx"

    void play();                           // from the start of `clip`
    void playOnce(const AudioClipRef& c);  // overlapping whatever plays
    void playDelayed(float seconds);
    void stop();
    bool isPlaying() const;

    int playCount() const { return playCount_; }  // plays asked for, one-shots included

protected:
    void onEnable() override;
    void onDestroy() override;

private:
    int playCount_ = 0;
    bool autoPlayed_ = false;
};

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    virtual void setParameter(std::string_view name, float decibels) = 0;
    virtual float parameter(std::string_view name) const = 0;
};

class Audio {
public:
    virtual ~Audio() = default;
    // Makes a clip known by its name, replacing one of the same name. The game registers
    // its clip catalogue at start-up, before the scene files are checked against it.
    virtual void registerClip(AudioClip clip) = 0;
    // The registered clip with this name, or nullptr.
    virtual AudioClipRef findClip(std::string_view name) const = 0;
    virtual void playClipAt(const AudioClipRef& clip, Vec3 position, float volume = 1) = 0;
    virtual AudioMixer& mixer() = 0;
    virtual void setPaused(bool paused) = 0;
    virtual bool paused() const = 0;

    // Called by sound sources.
    virtual void startSource(SoundSource& source, const AudioClipRef& clip, bool overlapping) = 0;
    virtual void stopSource(SoundSource& source) = 0;
    virtual bool sourcePlaying(const SoundSource& source) const = 0;
    virtual void releaseSource(SoundSource& source) = 0;
};

}  // namespace orbivore
