#include "platform/audio.h"

namespace orbivore {

void SoundSource::play() {
    ++playCount_;
    if (clip) audio().startSource(*this, clip, false);
}

void SoundSource::playOnce(const AudioClipRef& c) {
    ++playCount_;
    if (c) audio().startSource(*this, c, true);
}

void SoundSource::playDelayed(float seconds) {
    delayCall("play", seconds, [this] { play(); });
}

void SoundSource::stop() {
    audio().stopSource(*this);
}

bool SoundSource::isPlaying() const {
    return audio().sourcePlaying(*this);
}

void SoundSource::onEnable() {
    // A signal object shown again and again (a boost) sounds each time with playOnShow; an
    // event object shown once sounds once either way.
    if (playOnShow || (playOnStart && !autoPlayed_)) {
        autoPlayed_ = true;
        play();
    }
}

void SoundSource::onDestroy() {
    audio().releaseSource(*this);
}

}  // namespace orbivore
