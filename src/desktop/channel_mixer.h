#pragma once
// The mix the sound device plays: a fixed set of channels, each playing one clip's 16-bit
// mono samples, or a tune's stream, once or looping, at its own volume, paused or not,
// summed channel by channel with each sum held within 16 bits. SDL's audio thread asks for
// each buffer (mix); the main thread changes the channels meanwhile, under the device's lock
// (desktop::SdlAudio).
//
// A channel plays the samples where they lie, and reads a stream it is lent: whoever holds
// them halts every channel on them before letting them go. Nothing here allocates or frees
// once made, nor does a stream as it is read, so the audio thread never waits on the heap.
// Plain computation: it is tested without a sound device.

#include <cstdint>
#include <span>
#include <vector>

#include "desktop/clip_synthesis.h"

namespace orbivore::desktop {

class ChannelMixer {
public:
    static constexpr int kFullVolume = 128;

    explicit ChannelMixer(int channels)
        : channels_(static_cast<std::size_t>(channels)), read_(kReadSamples) {}

    int channels() const { return static_cast<int>(channels_.size()); }
    // Starts the samples on the lowest free channel, unpaused at full volume, and says which;
    // -1 when every channel is busy (or there is nothing to play).
    int play(std::span<const std::int16_t> samples, bool loop);
    // The same for a tune's stream, from where it stands; a loop rewinds it at its end.
    int play(TuneStream& stream, bool loop);
    void halt(int channel) { channels_.at(index(channel)) = {}; }
    // Halts every channel playing these samples.
    void haltAll(std::span<const std::int16_t> samples);
    // 0 (silent) to kFullVolume.
    void setVolume(int channel, int volume);
    int volume(int channel) const { return channels_.at(index(channel)).volume; }
    // A paused channel keeps its place and plays on from it when resumed.
    void setPaused(int channel, bool paused) { channels_.at(index(channel)).paused = paused; }
    bool paused(int channel) const { return channels_.at(index(channel)).paused; }
    // Playing, paused or not, until a clip played once reaches its end or the channel halts.
    bool playing(int channel) const { return !channels_.at(index(channel)).free(); }
    bool looping(int channel) const { return channels_.at(index(channel)).loop; }
    std::span<const std::int16_t> samples(int channel) const { return channels_.at(index(channel)).samples; }
    const TuneStream* stream(int channel) const { return channels_.at(index(channel)).stream; }
    // The length of what the channel plays, in samples.
    std::size_t length(int channel) const;
    bool playingAny(std::span<const std::int16_t> samples) const;

    // Adds the playing channels' next samples into `out`, lowest channel first, and moves
    // them on.
    void mix(std::span<std::int16_t> out);

private:
    static constexpr std::size_t kReadSamples = 1024;  // read from a stream at a time

    struct Channel {
        std::span<const std::int16_t> samples;
        TuneStream* stream = nullptr;  // free with neither
        std::size_t position = 0;
        bool loop = false;
        bool paused = false;
        int volume = kFullVolume;

        bool free() const { return samples.empty() && !stream; }
    };

    static std::size_t index(int channel) { return static_cast<std::size_t>(channel); }
    static void add(std::span<std::int16_t> out, std::span<const std::int16_t> in, int volume);
    int start(Channel channel);
    void mixSamples(Channel& channel, std::span<std::int16_t> out);
    void mixStream(Channel& channel, std::span<std::int16_t> out);

    std::vector<Channel> channels_;
    std::vector<std::int16_t> read_;  // a stream's samples on their way into the mix
};

}  // namespace orbivore::desktop
