#include "desktop/channel_mixer.h"

#include <algorithm>
#include <limits>

namespace orbivore::desktop {

int ChannelMixer::play(std::span<const std::int16_t> samples, bool loop) {
    if (samples.empty()) return -1;
    auto free =
        std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.samples.empty(); });
    if (free == channels_.end()) return -1;
    *free = Channel{samples, 0, loop, false, kFullVolume};
    return static_cast<int>(free - channels_.begin());
}

void ChannelMixer::haltAll(std::span<const std::int16_t> samples) {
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
    if (volume == 0) return;
    constexpr int kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr int kHighest = std::numeric_limits<std::int16_t>::max();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const int sum = in[i] * volume / kFullVolume + out[i];
        out[i] = static_cast<std::int16_t>(std::clamp(sum, kLowest, kHighest));
    }
}

void ChannelMixer::mix(std::span<std::int16_t> out) {
    for (Channel& channel : channels_) {
        if (channel.samples.empty() || channel.paused) continue;
        std::size_t done = 0;
        while (done < out.size() && !channel.samples.empty()) {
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
}

}  // namespace orbivore::desktop
