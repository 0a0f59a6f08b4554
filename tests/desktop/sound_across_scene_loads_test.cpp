// The game's scenes, loaded through the loading scene's background load, while their tunes
// are made on threads of their own and SDL's mixer plays on its own: a tune still being made
// when its scene goes never starts, and the level's tune plays alone once made. The tsan
// preset runs this under ThreadSanitizer, which also proves the hand-offs free of races.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/game_loader.h"
#include "desktop/sdl_audio.h"
#include "engine/engine.h"
#include "frontend/load_level.h"
#include "platform/input.h"

namespace orbivore {
namespace {

TEST(ThreadHandOff, ScenesLoadedWhileTheirTunesAreMadeInTheBackgroundEndWithTheLevelsTuneAlone) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto ownAudio = std::make_unique<desktop::SdlAudio>();
    unsetenv("SDL_AUDIODRIVER");
    desktop::SdlAudio& audio = *ownAudio;
    if (!audio.hasDevice()) GTEST_SKIP() << "The dummy sound driver is missing: " << audio.deviceProblem();
    engine::EngineConfig config;
    config.logToStderr = false;
    engine::Backends backends;
    backends.audio = std::move(ownAudio);
    auto opened = app::openGame(config, std::move(backends), ORBIVORE_CONTENT_DIR);
    ASSERT_TRUE(opened.ok()) << opened.error();
    engine::Engine& engine = *opened.value().engine;
    // Registered anew, so that both tunes are being made as their scenes start them.
    for (const char* tune : {"MenuMusic", "PlayMusic"})
        audio.registerClip(AudioClip(*audio.findClip(tune)));

    ASSERT_TRUE(engine.start("MainMenu"));
    engine.runFrame(1.0f / 60);
    engine.classWide().get<LoadLevel::ClassWide>().levelName = "LoadExample";
    ASSERT_TRUE(engine.world().load("Loading"));
    for (int frame = 0; frame < 10; ++frame)
        engine.runFrame(1.0f / 60);
    ASSERT_EQ(engine.world().name(), "Loading") << "the loaded level is held back";
    engine::InputFrame space;
    space.keysPressed = {keys::Space};
    engine.runFrame(1.0f / 60, space);
    engine.runFrame(1.0f / 60);
    ASSERT_EQ(engine.world().name(), "LoadExample");

    audio.finishClips();
    const std::vector<desktop::SdlAudio::Voice> voices = audio.voices();
    ASSERT_EQ(voices.size(), 1u) << "the menu's tune stopped with its scene";
    EXPECT_EQ(voices[0].clip, "PlayMusic");
    EXPECT_TRUE(voices[0].looping);
    EXPECT_NEAR(voices[0].seconds, audio.findClip("PlayMusic")->length, 1e-4);
}

}  // namespace
}  // namespace orbivore
