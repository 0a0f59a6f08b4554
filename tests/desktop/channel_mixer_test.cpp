// The sound device's mix: channels taken lowest free first, each clip scaled by its
// channel's volume and added, the sum held within 16 bits; a loop starts over sample for
// sample inside a buffer, a paused channel keeps its place, a clip played once frees its
// channel at its end; a tune's stream plays as its samples made whole would.

#include "desktop/channel_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace orbivore::testing {
namespace {

using desktop::ChannelMixer;
using Samples = std::vector<std::int16_t>;

// The buffer starts at zero, so a stretch where no channel sounds reads back as 0. Each call moves
// the channels on by `count` samples, and a second call goes on where the first stopped, which the
// loop and pause tests count on.
Samples mixed(ChannelMixer& mixer, std::size_t count) {
    Samples out(count, 0);
    mixer.mix(out);
    return out;
}

TEST(ChannelMixer, TakesTheLowestFreeChannelAndDropsAPlayWhenAllAreBusy) {
    ChannelMixer mixer(2);
    const Samples clip{1, 2, 3};
    EXPECT_EQ(mixer.play(clip, false), 0);
    EXPECT_EQ(mixer.play(clip, true), 1);
    EXPECT_EQ(mixer.play(clip, false), -1);
    // Channel 1 still loops here, so the play after this halt shows that a channel freed below a
    // busy one is taken again.
    mixer.halt(0);
    EXPECT_FALSE(mixer.playing(0));
    EXPECT_EQ(mixer.play(clip, false), 0);
    EXPECT_EQ(mixer.play(Samples{}, false), -1) << "nothing to play";
}

TEST(ChannelMixer, ScalesEachChannelByItsVolumeTowardZeroAndHoldsTheSumWithin16Bits) {
    struct Case {
        std::int16_t first;
        int firstVolume;
        std::int16_t second;
        int secondVolume;
        std::int16_t sum;
    };
    // 128 is full volume: 1000 at 64 gives 1000 * 64 / 128 = 500. -3 at 64 is -1.5 and must become
    // -1, where rounding down would give -2. 30000 + 30000 = 60000 is held at 32767, and its
    // negative at -32768, instead of wrapping round. Volume 0 silences a channel without touching
    // the other.
    const Case cases[] = {
        {1000, 128, 24, 128, 1024},
        {1000, 64, 0, 128, 500},
        {-3, 64, 0, 128, -1},
        {30000, 128, 30000, 128, 32767},
        {-30000, 128, -30000, 128, -32768},
        {999, 0, 7, 128, 7},
    };
    for (const Case& c : cases) {
        // A new mixer for each case keeps volumes and positions from carrying over.
        ChannelMixer mixer(2);
        const Samples first{c.first};
        const Samples second{c.second};
        mixer.setVolume(mixer.play(first, false), c.firstVolume);
        mixer.setVolume(mixer.play(second, false), c.secondVolume);
        EXPECT_EQ(mixed(mixer, 1), Samples{c.sum})
            << c.first << " at " << c.firstVolume << " and " << c.second;
    }
}

TEST(ChannelMixer, ALoopStartsOverInsideABufferAndAOneShotEndsAndFreesItsChannel) {
    ChannelMixer mixer(2);
    const Samples loop{1, 2, 3};
    const Samples once{10, 20};
    mixer.play(loop, true);
    mixer.play(once, false);
    // The loop gives 1, 2, 3, 1 and the other clip 10, 20, so the sums are 11, 22, 3, 1: the wrap
    // falls inside the buffer, after the shorter clip has ended.
    EXPECT_EQ(mixed(mixer, 4), (Samples{11, 22, 3, 1}));
    EXPECT_FALSE(mixer.playing(1));
    // The loop resumes at its second sample, as the last buffer ended on its first.
    EXPECT_EQ(mixed(mixer, 5), (Samples{2, 3, 1, 2, 3}));
    EXPECT_TRUE(mixer.playing(0));
    EXPECT_TRUE(mixer.looping(0));
}

TEST(ChannelMixer, APausedChannelKeepsItsPlaceAndHaltingItsSamplesStopsEveryChannelOnThem) {
    ChannelMixer mixer(3);
    const Samples clip{1, 2, 3, 4};
    const Samples other{100};
    const int channel = mixer.play(clip, false);
    EXPECT_EQ(mixed(mixer, 1), Samples{1});
    mixer.setPaused(channel, true);
    EXPECT_EQ(mixed(mixer, 2), (Samples{0, 0}));
    EXPECT_TRUE(mixer.playing(channel)) << "paused is still playing";
    mixer.setPaused(channel, false);
    // Had the pause let the channel run on, the two silent samples would have used up 2 and 3, and
    // this would read 4.
    EXPECT_EQ(mixed(mixer, 1), Samples{2});

    // The clip is now on two channels, one part way through and one looping, so haltAll has to
    // find both and leave `other` alone.
    mixer.play(clip, true);
    const int kept = mixer.play(other, true);
    EXPECT_TRUE(mixer.playingAny(clip));
    mixer.haltAll(clip);
    EXPECT_FALSE(mixer.playingAny(clip));
    EXPECT_TRUE(mixer.playing(kept));
    EXPECT_EQ(mixed(mixer, 2), (Samples{100, 100}));
}

TEST(ChannelMixer, ATunesStreamPlaysAndLoopsAsItsSamplesMadeWholeWould) {
    ClipLayer tone;  // at each note's pitch
    // Each note is a start, a length in seconds and a pitch. The first two overlap from 0.02 to
    // 0.03, and the last ends at 0.07, the end of the tune.
    ClipVoice voice{{tone}, 1, {{0, 0.03, 440}, {0.02, 0.04, 550}, {0.05, 0.02, 660}}};
    const auto tune = std::make_shared<const AudioClip>("tune", 0.07f, ClipRecipe{{}, 0.9, {voice}});
    const Samples whole = desktop::synthesisePcm(*tune);
    ASSERT_GT(whole.size(), desktop::TuneStream::kPieceSamples)
        << "the stream makes it in more than one piece";

    ChannelMixer looping(1);
    desktop::TuneStream loopStream(desktop::planTune(tune));
    ASSERT_EQ(looping.play(loopStream, true), 0);
    EXPECT_EQ(looping.length(0), whole.size());
    // Two whole rounds and five samples more, so that both the first and the second return to the
    // start are compared.
    const Samples twice = mixed(looping, 2 * whole.size() + 5);
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), twice.begin()));
    EXPECT_TRUE(
        std::equal(whole.begin(), whole.end(), twice.begin() + static_cast<std::ptrdiff_t>(whole.size())));
    EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + 5, twice.end() - 5));

    ChannelMixer once(1);
    desktop::TuneStream onceStream(desktop::planTune(tune));
    once.setVolume(once.play(onceStream, false), ChannelMixer::kFullVolume / 2);
    // Three samples past the end: the last must be silence and the channel free again.
    const Samples halved = mixed(once, whole.size() + 3);
    EXPECT_EQ(halved[100], whole[100] / 2);
    EXPECT_EQ(halved.back(), 0);
    EXPECT_FALSE(once.playing(0));
}

}  // namespace
}  // namespace orbivore::testing
