/*
 * Starts clips and streams on free channels and sums them into the buffers the device asks for. A
 * channel is free when it has neither samples nor a stream, so assigning an empty Channel is how
 * it is halted, here and at the end of a clip played once. mix passes each active channel to the
 * routine for its kind, and both routines loop until the buffer is full or the channel frees
 * itself. The output is added to, not cleared, so the caller supplies the silence.
 */
#include "desktop/channel_mixer.h"

#include <algorithm>
#include <limits>

namespace orbivore::desktop {

int ChannelMixer::start(Channel channel) {
    auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.free(); });
    if (free == channels_.end()) return -1;
    *free = channel;
    return static_cast<int>(free - channels_.begin());
}

int ChannelMixer::play(std::span<const std::int16_t> samples, bool loop) {
    if (samples.empty()) return -1;
    return start(Channel{samples, nullptr, 0, loop, false, kFullVolume});
}

int ChannelMixer::play(TuneStream& stream, bool loop) {
    // An empty stream that loops would keep mixStream rewinding forever without filling anything.
    if (stream.length() == 0) return -1;
    return start(Channel{{}, &stream, 0, loop, false, kFullVolume});
}

std::size_t ChannelMixer::length(int channel) const {
    // `at` throws for a channel out of range; a negative number turns into a huge index and throws
    // too. A free channel has length 0.
    const Channel& playing = channels_.at(index(channel));
    return playing.stream ? playing.stream->length() : playing.samples.size();
}

void ChannelMixer::haltAll(std::span<const std::int16_t> samples) {
    // Samples are matched by where they start, not by content or length. The empty test keeps free
    // and stream channels, whose data pointer is null, from matching an empty span.
    for (Channel& channel : channels_)
        if (!channel.samples.empty() && channel.samples.data() == samples.data()) channel = {};
}

bool ChannelMixer::playingAny(std::span<const std::int16_t> samples) const {
    return std::any_of(channels_.begin(), channels_.end(), [&](const Channel& channel) {
        return !channel.samples.empty() && channel.samples.data() == samples.data();
    });
}

void ChannelMixer::setVolume(int channel, int volume) {
    channels_.at(index(channel)).volume = std::clamp(volume, 0, kFullVolume);
}

// Each sample scaled (rounding toward zero) and added, the sum held within 16 bits: what
// SDL_MixAudioFormat does, so that the game sounds as it did through a mixer library.
void ChannelMixer::add(std::span<std::int16_t> out, std::span<const std::int16_t> in, int volume) {
    // Only the adding is skipped: the callers still advance, so a silent channel keeps its time.
    if (volume == 0) return;
    constexpr int kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr int kHighest = std::numeric_limits<std::int16_t>::max();
    for (std::size_t i = 0; i < in.size(); ++i) {
        // At volume 64 a sample of -3 adds -1, as -192 / 128 drops its fraction.
        const int sum = in[i] * volume / kFullVolume + out[i];
        out[i] = static_cast<std::int16_t>(std::clamp(sum, kLowest, kHighest));
    }
}

void ChannelMixer::mix(std::span<std::int16_t> out) {
    for (Channel& channel : channels_) {
        if (channel.free() || channel.paused) continue;
        if (channel.stream)
            mixStream(channel, out);
        else
            mixSamples(channel, out);
    }
}

void ChannelMixer::mixSamples(Channel& channel, std::span<std::int16_t> out) {
    std::size_t done = 0;
    while (done < out.size() && !channel.free()) {
        // Takes whichever ends first, the buffer or the clip. A looping clip of 300 samples at
        // position 250 fills a buffer of 100 with its last 50, then its first 50.
        const std::size_t count = std::min(out.size() - done, channel.samples.size() - channel.position);
        add(out.subspan(done, count), channel.samples.subspan(channel.position, count), channel.volume);
        done += count;
        channel.position += count;
        if (channel.position < channel.samples.size()) continue;
        if (channel.loop)
            channel.position = 0;
        else
            channel = {};
    }
}

void ChannelMixer::mixStream(Channel& channel, std::span<std::int16_t> out) {
    std::size_t done = 0;
    while (done < out.size() && !channel.free()) {
        const std::size_t wanted = std::min(out.size() - done, read_.size());
        const std::size_t count = channel.stream->read(std::span(read_).first(wanted));
        add(out.subspan(done, count), std::span<const std::int16_t>(read_).first(count), channel.volume);
        done += count;
        // A short read means the stream has ended. If it ends exactly on a full read, the next
        // read returns 0 and the end is handled then.
        if (count == wanted) continue;
        if (channel.loop)
            channel.stream->rewind();
        else
            channel = {};
    }
}

}  // namespace orbivore::desktop
