#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "desktop/clip_synthesis.h"
#include "desktop/sdl_audio.h"
#include "engine/content/clip_catalogue.h"
#include "engine/engine.h"
#include "support/test_engine.h"

namespace orbivore::testing {
namespace {

// The game's clip catalogue.
std::vector<AudioClip> catalogue() {
    auto read = engine::readClipCatalogue(std::filesystem::path(ORBIVORE_CONTENT_DIR) / "clips.json");
    EXPECT_TRUE(read.ok()) << read.error();
    return read.ok() ? std::move(read).value() : std::vector<AudioClip>{};
}

TEST(ClipSynthesis, EveryClipOfTheCatalogueIsAudibleAndExactlyItsLength) {
    const std::vector<AudioClip> clips = catalogue();
    EXPECT_FALSE(clips.empty());
    for (const AudioClip& clip : clips) {
        const std::vector<float> samples = desktop::synthesiseClip(clip);
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(clip.length * desktop::kSampleRate)))
            << clip.name;
        float peak = 0;
        bool finite = true;
        for (float s : samples) {
            peak = std::max(peak, std::abs(s));
            finite = finite && std::isfinite(s);
        }
        EXPECT_TRUE(finite) << clip.name;
        EXPECT_GT(peak, 0.5f) << clip.name;
        EXPECT_LE(peak, 1.0f) << clip.name;
        EXPECT_EQ(desktop::wavFile(samples).size(), 44 + 2 * samples.size()) << clip.name;
    }
}

TEST(MixerLevels, DecibelsGoFromFullAtZeroToSilentAtMinusEighty) {
    const std::pair<float, float> cases[] = {{0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f},
                                             {-80, 0}, {-200, 0},        {6, 1}};
    for (auto [decibels, gain] : cases)
        EXPECT_NEAR(desktop::SdlAudio::gainOf(decibels), gain, 1e-3) << decibels << " dB";
}

// An engine whose audio is SDL's, on the sound driver named (SDL_AUDIODRIVER).
class SoundTest : public ::testing::Test {
protected:
    void start(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        auto audio = std::make_unique<desktop::SdlAudio>();
        audio_ = audio.get();
        engine::EngineConfig config;
        config.logToStderr = false;
        engine::Backends backends;
        backends.audio = std::move(audio);
        engine_ = std::make_unique<engine::Engine>(config, std::move(backends));
        for (AudioClip& clip : catalogue())
            engine_->audio().registerClip(std::move(clip));
    }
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
    SoundSource& music = source("music", "music", true, 0.5f);
    music.play();
    audio_->finishClips();  // the tune is made in the background
    ASSERT_TRUE(voice("music"));
    EXPECT_TRUE(voice("music")->looping);
    EXPECT_EQ(voice("music")->volume, MIX_MAX_VOLUME / 2);
    EXPECT_TRUE(music.isPlaying());

    // The music's level follows its group parameter; the effects keep theirs.
    SoundSource& effects = source("tick", "sfx", false);
    engine_->audio().mixer().setParameter("musicVolume", -80);
    engine_->audio().mixer().setParameter("sfxVolume", -6.0206f);
    effects.playOnce(audio_->findClip("explosion"));
    EXPECT_EQ(voice("music")->volume, 0);
    ASSERT_TRUE(voice("explosion"));
    EXPECT_EQ(voice("explosion")->volume, MIX_MAX_VOLUME / 2);

    // Fading by the volume field reaches the channel on the next update.
    engine_->audio().mixer().setParameter("musicVolume", 0);
    music.volume = 0.25f;
    audio_->update();
    EXPECT_EQ(voice("music")->volume, MIX_MAX_VOLUME / 4);

    engine_->audio().setPaused(true);
    EXPECT_TRUE(voice("music")->paused);
    engine_->audio().playClipAt(audio_->findClip("pickup"), {1, 2, 0}, 1);
    ASSERT_TRUE(voice("pickup"));
    EXPECT_TRUE(voice("pickup")->paused);
    engine_->audio().setPaused(false);
    EXPECT_FALSE(voice("music")->paused);

    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(voice("music"));
}

TEST_F(SoundTest, WithoutADeviceSourcesStillPlayForTheirClipsLength) {
    start("no-such-driver");
    EXPECT_FALSE(audio_->hasDevice());
    EXPECT_FALSE(audio_->deviceProblem().empty());
    SoundSource& beep = source("beep", "sfx", false);
    SoundSource& music = source("music", "music", true);
    beep.play();
    music.play();
    EXPECT_TRUE(beep.isPlaying());
    for (int i = 0; i < 20; ++i)
        engine_->runFrame(1.0f / 60);
    EXPECT_FALSE(beep.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    engine_->audio().mixer().setParameter("sfxVolume", -10);
    EXPECT_FLOAT_EQ(engine_->audio().mixer().parameter("sfxVolume"), -10);
}

}  // namespace
}  // namespace orbivore::testing
