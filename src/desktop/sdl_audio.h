#pragma once
// Sound through SDL's audio device, mixed here (desktop/channel_mixer.h): the clips
// registered with it synthesised from their recipes as they come (the game registers its
// catalogue at start-up), sound sources on mixer channels (a looping source's clip loops on
// its channel, sample for sample), one-shots, the mixer's decibel parameters per group
// ("music" follows "musicVolume", everything else "sfxVolume") and the global pause.
//
// Our own mix rather than a mixer library's: the game plays synthesised 16-bit mono clips on
// channels, no more, and a library that also decodes and synthesises files links a dozen more
// libraries (codecs, a soundfont synthesiser, trackers, sound servers) whose pages every run
// would carry.
//
// Long clips are made in the background when first played, so that neither start-up nor a
// frame waits for them and only the clips a run plays take memory. A tune is not held whole
// (half a minute is some 3 MiB of 16-bit samples): the background works out its loudest
// sample and keeps its most played notes, and each play makes it as the mix reads it
// (desktop::TuneStream), exactly as it would be made whole. A play asked for before its clip
// is done waits for it (its source reports playing meanwhile) and starts at the first update
// after: the music of a scene starts a few frames late rather than holding a frame back. A
// long clip is let go once the idle ones (on no channel) pass kIdleLongClipBytes, the least
// recently played first, and made again if played again.
//
// Without a sound device (a build server, a muted container) it plays silently: sources
// still report playing for their clip's length, as the headless engine's audio does, and
// nothing fails.
//
// Sources are followed through their object's handle, never trusted as raw pointers: a
// destroyed object reads as none, so a sound outliving its source is simply let go.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/background_synthesis.h"
#include "desktop/channel_mixer.h"
#include "desktop/clip_synthesis.h"
#include "desktop/sdl_handles.h"
#include "engine/audio/headless_audio.h"
#include "platform/audio.h"

namespace orbivore::desktop {

class SdlAudio final : public Audio {
public:
    static constexpr int kChannels = 32;
    static constexpr int kFullVolume = ChannelMixer::kFullVolume;  // a channel's volume, 0..this
    static constexpr float kSilentDecibels = -80;                  // at or below: no sound at all
    // Clips at least this long are made in the background when first played.
    static constexpr float kBackgroundSeconds = 2;
    // Bytes of long clips on no channel kept for a replay, at most: the countdown's and the
    // clock's samples and the tunes' plans (their notes kept whole) fit; the least recently
    // played go beyond.
    static constexpr std::size_t kIdleLongClipBytes = 4 << 20;

    // Opens the default sound device (SDL_AUDIODRIVER picks another).
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return device_ != 0; }
    // Why there is no sound, for the log; empty when there is.
    const std::string& deviceProblem() const { return problem_; }

    // Starts the plays whose clips the background has made since, and carries the sources'
    // current volumes into their channels. Call once a frame: game code fades music by
    // writing the volume field.
    void update();
    // Waits until the background has made every clip, then updates: for tests and tools
    // that want every play started.
    void finishClips();

    // What the mixer plays now, for tests and diagnostics.
    struct Voice {
        std::string clip;
        std::string group;
        int volume = 0;  // 0..kFullVolume
        bool looping = false;
        bool paused = false;
        double seconds = 0;  // the length of the samples it plays
    };
    std::vector<Voice> voices() const;
    // The bytes of the long clips' samples (a tune's notes kept whole) held while on no
    // channel, for tests.
    std::size_t idleLongClipBytes() const;

    // Audio
    void registerClip(AudioClip clip) override;
    AudioClipRef findClip(std::string_view name) const override;
    void playClipAt(const AudioClipRef& clip, Vec3 position, float volume) override;
    AudioMixer& mixer() override { return mixer_; }
    void setPaused(bool paused) override;
    bool paused() const override { return paused_; }
    void startSource(SoundSource& source, const AudioClipRef& clip, bool overlapping) override;
    void stopSource(SoundSource& source) override;
    bool sourcePlaying(const SoundSource& source) const override;
    void releaseSource(SoundSource& source) override;

    // Linear gain of a decibel value: 0 dB is full, kSilentDecibels and below is silent.
    static float gainOf(float decibels);

private:
    class Mixer final : public AudioMixer {
    public:
        explicit Mixer(SdlAudio& owner) : owner_(owner) {}
        void setParameter(std::string_view name, float decibels) override;
        float parameter(std::string_view name) const override;

    private:
        SdlAudio& owner_;
        std::map<std::string, float, std::less<>> values_;
    };

    struct Channel {
        ObjectRef sourceObject;  // empty for one-shots at a position
        const SoundSource* source = nullptr;
        bool main = false;  // the source's own clip, not one of its overlapping one-shots
        std::string group;
        float volume = 1;  // the one-shot's own volume; sources use their field
        AudioClipRef clip;
        bool looping = false;
    };

    // Holds the device's lock while it lives: the audio thread mixes under it.
    class DeviceLock {
    public:
        explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
        ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
        DeviceLock(const DeviceLock&) = delete;
        DeviceLock& operator=(const DeviceLock&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

    static void fill(void* self, Uint8* stream, int bytes);
    const MadeClip& madeFor(const AudioClipRef& clip);
    static std::size_t bytesOf(const MadeClip& made);
    // Whether the channel reads a stream of the tune.
    bool streams(int index, const MadeClip& made) const;
    bool isLong(const AudioClip& clip) const { return clip.length >= kBackgroundSeconds; }
    bool onAChannel(const MadeClip& made) const;
    // Lets the samples go, halting whatever still plays them.
    void forget(std::string_view name);
    void letIdleLongClipsGo();
    void play(const AudioClipRef& clip, Channel channel);
    void startWaiting();
    void halt(const SoundSource& source, bool mainOnly);
    bool owns(const Channel& channel, const SoundSource& source) const;
    int volumeOf(const Channel& channel) const;
    void applyVolumes();
    engine::HeadlessAudio& silent(const SoundSource& source);

    std::unique_ptr<SdlSubsystem> subsystem_;
    SDL_AudioDeviceID device_ = 0;
    std::string problem_;
    std::map<std::string, AudioClipRef, std::less<>> clips_;
    // The clips as made: samples, or a tune's plan. A map's nodes stay put, so channels play
    // samples where they lie.
    std::map<std::string, MadeClip, std::less<>> made_;
    // The stream each channel reads, if it plays a tune; the audio thread reads it under the
    // device's lock, the main thread makes and frees it.
    std::vector<std::unique_ptr<TuneStream>> streams_;
    std::map<std::string, std::uint64_t, std::less<>> lastPlayed_;  // by the count of plays
    std::uint64_t plays_ = 0;
    BackgroundSynthesis background_;
    // Plays waiting for their clip to be made in the background, in the order asked.
    std::vector<std::pair<AudioClipRef, Channel>> waiting_;
    int sampleRate_ = kSampleRate;  // the device's: clips made at it play with no resampling
    std::vector<Channel> channels_;
    ChannelMixer channelMixer_{kChannels};  // the audio thread's, under the device's lock
    Mixer mixer_{*this};
    bool paused_ = false;
    // The stand-in without a device. It needs the engine's clock, which exists only after
    // this backend was handed to the engine; sources carry it, so it is made on first use.
    std::optional<engine::HeadlessAudio> silent_;
};

}  // namespace orbivore::desktop
