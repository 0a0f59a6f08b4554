/*
 * Checks SDL sound output through the engine: how decibels become gain, and what is on the mixer's
 * channels as sources play, pause, fade, stop or vanish. SoundTest's tests begin with start, which
 * builds an engine on the named driver and hands it the audio. Sources then act through the
 * engine, and voice reads back a snapshot of what is playing. Tunes are made in the background, so
 * finishClips must come before a tune is looked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "desktop/sdl_audio.h"
#include "engine/content/clip_catalogue.h"
#include "engine/engine.h"
#include "support/test_engine.h"

namespace orbivore::testing {
namespace {

// The game's clip catalogue.
std::vector<AudioClip> catalogue() {
    auto read = engine::readClipCatalogue(std::filesystem::path(ORBIVORE_CONTENT_DIR) / "clips.json");
    // A failed read marks the test failed but still returns a list, an empty one, since ASSERT
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(read.ok()) << read.error();
    return read.ok() ? std::move(read).value() : std::vector<AudioClip>{};
}

TEST(MixerLevels, DecibelsGoFromFullAtZeroToSilentAtMinusEighty) {
    // Gain is 10 to the power of decibels / 20: -20 gives 0.1 and -6.0206 gives 0.5. It is capped
    // at full, so 6 gives 1 and not about 2.
    const std::pair<float, float> cases[] = {{0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f},
                                             {-80, 0}, {-200, 0},        {6, 1}};
    for (auto [decibels, gain] : cases)
        EXPECT_NEAR(desktop::SdlAudio::gainOf(decibels), gain, 1e-3) << decibels << " dB";
}

// An engine whose audio is SDL's, on the sound driver named (SDL_AUDIODRIVER).
class SoundTest : public ::testing::Test {
protected:
    void start(const char* driver) {
        // Must be set before the SdlAudio is built, as SDL picks its driver from the environment
        // when sound is opened.
        setenv("SDL_AUDIODRIVER", driver, 1);
        auto audio = std::make_unique<desktop::SdlAudio>();
        // Taken before the move below. The engine ends up owning the audio, so this pointer is
        // good only while engine_ lives.
        audio_ = audio.get();
        engine::EngineConfig config;
        config.logToStderr = false;
        engine::Backends backends;
        backends.audio = std::move(audio);
        engine_ = std::make_unique<engine::Engine>(config, std::move(backends));
        for (AudioClip& clip : catalogue())
            engine_->audio().registerClip(std::move(clip));
    }
    // Keeps the driver choice from leaking into later tests of the same process; it runs after
    // skipped tests too.
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    SoundSource& source(const std::string& clip, const std::string& group, bool loop, float volume = 1) {
        SceneObject& object = engine_->world().createObject(clip + " source");
        return engine_->world().addComponent<SoundSource>(object, [&](SoundSource& s) {
            s.clip = audio_->findClip(clip);
            s.mixerGroup = group;
            s.loop = loop;
            s.volume = volume;
        });
    }
    const desktop::SdlAudio::Voice* voice(const std::string& clip) {
        // The result points into voices_, which the next call replaces, so don't hold it across
        // calls. It is the first voice with that clip, or null when none plays it.
        voices_ = audio_->voices();
        for (const auto& v : voices_)
            if (v.clip == clip) return &v;
        return nullptr;
    }

    desktop::SdlAudio* audio_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<desktop::SdlAudio::Voice> voices_;
};

TEST_F(SoundTest, SourcesPlayOnTheMixerAtTheirGroupsLevelAndStopWhenAsked) {
    start("dummy");
    if (!audio_->hasDevice())
        GTEST_SKIP() << "The dummy sound driver is missing: " << audio_->deviceProblem();
    SoundSource& music = source("PlayMusic", "music", true, 0.5f);
    music.play();
    audio_->finishClips();  // the tune is made in the background
    ASSERT_TRUE(voice("PlayMusic"));
    EXPECT_TRUE(voice("PlayMusic")->looping);
    EXPECT_EQ(voice("PlayMusic")->group, "music");
    EXPECT_EQ(voice("PlayMusic")->volume, desktop::SdlAudio::kFullVolume / 2);
    EXPECT_TRUE(music.isPlaying());

    // The music's level follows its group parameter; the effects keep theirs.
    SoundSource& effects = source("tick", "sfx", false);
    // At -80 the tune is silent but keeps its channel: its voice is still found, with volume 0. No
    // update is needed for a mixer parameter to show.
    engine_->audio().mixer().setParameter("musicVolume", -80);
    engine_->audio().mixer().setParameter("sfxVolume", -6.0206f);
    // The voice goes by the clip played, not the source's own "tick", but takes the source's
    // group: gain 0.5 times volume 1 is half of full.
    effects.playOnce(audio_->findClip("explosion"));
    EXPECT_EQ(voice("PlayMusic")->volume, 0);
    ASSERT_TRUE(voice("explosion"));
    EXPECT_EQ(voice("explosion")->group, "sfx");
    EXPECT_EQ(voice("explosion")->volume, desktop::SdlAudio::kFullVolume / 2);

    // Fading by the volume field reaches the channel on the next update.
    engine_->audio().mixer().setParameter("musicVolume", 0);
    // With the group back at 0 dB the gain is 1, so the field alone sets the level: a quarter of
    // full.
    music.volume = 0.25f;
    audio_->update();
    EXPECT_EQ(voice("PlayMusic")->volume, desktop::SdlAudio::kFullVolume / 4);

    engine_->audio().setPaused(true);
    EXPECT_TRUE(voice("PlayMusic")->paused);
    // A clip started during the pause must get its voice at once, already paused.
    engine_->audio().playClipAt(audio_->findClip("pickup"), {1, 2, 0}, 1);
    ASSERT_TRUE(voice("pickup"));
    EXPECT_TRUE(voice("pickup")->paused);
    engine_->audio().setPaused(false);
    EXPECT_FALSE(voice("PlayMusic")->paused);

    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(voice("PlayMusic"));
}

// The tunes are made in the background: a play asked for before its tune is made waits
// for it (its source playing meanwhile), then loops exactly the tune's catalogue length.
TEST_F(SoundTest, EveryTuneLoopsOnItsChannelExactlyItsLengthOnceItIsMade) {
    start("dummy");
    if (!audio_->hasDevice())
        GTEST_SKIP() << "The dummy sound driver is missing: " << audio_->deviceProblem();
    for (const char* tune : {"MenuMusic", "PlayMusic", "BattleMusic", "EndingMusic"}) {
        SoundSource& music = source(tune, "music", true);
        music.play();
        EXPECT_TRUE(music.isPlaying()) << tune;
        audio_->finishClips();
        ASSERT_TRUE(voice(tune)) << tune;
        EXPECT_TRUE(voice(tune)->looping) << tune;
        EXPECT_EQ(voice(tune)->group, "music") << tune;
        EXPECT_NEAR(voice(tune)->seconds, music.clip->length, 1e-4) << tune;
        music.stop();
    }
}

TEST_F(SoundTest, ATuneStoppedOrGoneBeforeItIsMadeNeverStarts) {
    start("dummy");
    if (!audio_->hasDevice())
        GTEST_SKIP() << "The dummy sound driver is missing: " << audio_->deviceProblem();
    // Registered anew, so that they are being made (or just made) as they are asked for.
    for (const char* tune : {"MenuMusic", "BattleMusic"})
        engine_->audio().registerClip(AudioClip(*audio_->findClip(tune)));
    SoundSource& stopped = source("MenuMusic", "music", true);
    stopped.play();
    // Stopped before finishClips, so the tune may be completed with nobody waiting for it.
    stopped.stop();
    EXPECT_FALSE(stopped.isPlaying());
    SoundSource& gone = source("BattleMusic", "music", true);
    gone.play();
    engine_->world().destroy(gone.objectRef());
    engine_->runFrame(1.0f / 60);
    // Waiting here gives the test its meaning: otherwise the list could be empty merely because
    // the tunes were not ready yet.
    audio_->finishClips();
    EXPECT_TRUE(audio_->voices().empty());
}

// A tune takes memory while it plays; stopped, it is let go once the idle tunes pass their
// budget, and made again when played again.
TEST_F(SoundTest, StoppedTunesAreLetGoBeyondTheirBudgetAndMadeAgainWhenPlayedAgain) {
    start("dummy");
    if (!audio_->hasDevice())
        GTEST_SKIP() << "The dummy sound driver is missing: " << audio_->deviceProblem();
    for (const char* tune : {"MenuMusic", "PlayMusic", "BattleMusic", "EndingMusic"}) {
        SoundSource& music = source(tune, "music", true);
        music.play();
        audio_->finishClips();
        ASSERT_TRUE(voice(tune)) << tune;
        music.stop();
        // The budget is checked after an update that follows the stop, once for each tune as the
        // idle ones pile up.
        audio_->update();
        EXPECT_LE(audio_->idleLongClipBytes(), desktop::SdlAudio::kIdleLongClipBytes) << tune;
    }
    // MenuMusic was stopped first and three tunes have played since; it must come back at its full
    // length.
    SoundSource& again = source("MenuMusic", "music", true);
    again.play();
    audio_->finishClips();
    ASSERT_TRUE(voice("MenuMusic"));
    EXPECT_NEAR(voice("MenuMusic")->seconds, again.clip->length, 1e-4);
}

TEST_F(SoundTest, WithoutADeviceSourcesStillPlayForTheirClipsLength) {
    // No driver has this name, so opening the device fails and the engine runs without one.
    start("no-such-driver");
    EXPECT_FALSE(audio_->hasDevice());
    EXPECT_FALSE(audio_->deviceProblem().empty());
    SoundSource& beep = source("beep", "sfx", false);
    SoundSource& music = source("PlayMusic", "music", true);
    beep.play();
    music.play();
    EXPECT_TRUE(beep.isPlaying());
    // Twenty frames are a third of a second, long enough for the beep to end by its clip's length,
    // while the looping tune goes on.
    for (int i = 0; i < 20; ++i)
        engine_->runFrame(1.0f / 60);
    EXPECT_FALSE(beep.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    // Mixer parameters are still kept when there is no device.
    engine_->audio().mixer().setParameter("sfxVolume", -10);
    EXPECT_FLOAT_EQ(engine_->audio().mixer().parameter("sfxVolume"), -10);
}

}  // namespace
}  // namespace orbivore::testing
