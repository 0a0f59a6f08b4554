#pragma once
// Audio without a device: it records what was asked (plays, one-shots at a position, the
// mixer's parameters, the global pause) and keeps time so that sources report playing for
// their clip's length (looped ones until stopped). It knows the clips registered with it
// (the game registers its catalogue at start-up) and no others.

#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/time.h"

namespace orbivore::engine {

class HeadlessAudio final : public Audio {
public:
    explicit HeadlessAudio(const Clock& clock);

    void registerClip(AudioClip clip) override;
    AudioClipRef findClip(std::string_view name) const override;
    void playClipAt(const AudioClipRef& clip, Vec3 position, float volume) override;
    AudioMixer& mixer() override { return mixer_; }
    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }

    void startSource(SoundSource& source, const AudioClipRef& clip, bool overlapping) override;
    void stopSource(SoundSource& source) override;
    bool sourcePlaying(const SoundSource& source) const override;
    void releaseSource(SoundSource& source) override;

    struct OneShot {
        std::string clip;
        Vec3 position;
        float volume;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

private:
    class Mixer final : public AudioMixer {
    public:
        void setParameter(std::string_view name, float decibels) override {
            values_[std::string(name)] = decibels;
        }
        float parameter(std::string_view name) const override {
            auto it = values_.find(name);
            return it == values_.end() ? 0.0f : it->second;
        }

    private:
        std::map<std::string, float, std::less<>> values_;
    };
    struct Voice {
        double endsAt = 0;
        bool looping = false;
    };

    const Clock& clock_;
    std::map<std::string, AudioClipRef, std::less<>> clips_;
    std::map<const SoundSource*, Voice> voices_;
    std::vector<OneShot> oneShots_;
    Mixer mixer_;
    bool paused_ = false;
};

}  // namespace orbivore::engine
