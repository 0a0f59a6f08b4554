/*
 * Keeps account of sounds without playing them: one-shots are logged, and each started source gets
 * an entry, keyed by its address, with an end time on the clock's real time.
 */
#include "engine/audio/headless_audio.h"

namespace orbivore::engine {

HeadlessAudio::HeadlessAudio(const Clock& clock) : clock_(clock) {}

void HeadlessAudio::registerClip(AudioClip clip) {
    // Copied first, because the clip, name included, is moved from in the next statement.
    std::string name = clip.name;
    clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

AudioClipRef HeadlessAudio::findClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void HeadlessAudio::playClipAt(const AudioClipRef& clip, Vec3 position, float volume) {
    if (clip) oneShots_.push_back({clip->name, position, volume});
}

void HeadlessAudio::startSource(SoundSource& source, const AudioClipRef& clip, bool overlapping) {
    if (!clip) return;
    Voice& voice = voices_[&source];
    const double end = clock_.realTime() + clip->length;
    if (overlapping) {
        // An overlapping clip can only extend the end: 1 second started at 3 leaves an end of 5
        // alone. The looping flag stays too.
        voice.endsAt = std::max(voice.endsAt, end);
    } else {
        voice.endsAt = end;
        voice.looping = source.loop;
    }
}

void HeadlessAudio::stopSource(SoundSource& source) {
    voices_.erase(&source);
}

bool HeadlessAudio::sourcePlaying(const SoundSource& source) const {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return false;
    // A looping voice ignores its end time and plays until its entry is erased.
    return it->second.looping || clock_.realTime() < it->second.endsAt;
}

void HeadlessAudio::releaseSource(SoundSource& source) {
    voices_.erase(&source);
}

}  // namespace orbivore::engine
