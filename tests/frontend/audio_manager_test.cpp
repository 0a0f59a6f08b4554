// The volume sliders: what the store, the sliders and the mixer hold on enabling, while the
// screen is open, and after it is left or the game quits.

#include "frontend/audio_manager.h"

#include <gtest/gtest.h>

#include "arena/catalogue.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// A volume slider from -40 to 0 dB bound to the manager's handler, as the records scene binds it.
Slider& volumeSlider(TestEngine& t, const char* name, AudioManager*& manager,
                     void (AudioManager::*handler)(float)) {
    // The sliders are built before the manager exists, so the handler captures the caller's
    // pointer by reference and reads it when the slider changes. The pointer must therefore
    // outlive the slider and be set before the first change.
    return t.add<Slider>(t.object(name), [&](Slider& s) {
        s.minValue = -40;
        s.maxValue = 0;
        // The argument has to hold a float; std::get throws if it holds another type.
        s.onValueChanged = {HandlerBinding(
            [&manager, handler](const HandlerArgument& a) { (manager->*handler)(std::get<float>(a)); }, {})};
    });
}

struct VolumeScreen {
    // By the time this body runs, both sliders have been built by their member initialisers, so
    // the manager can be given them here.
    explicit VolumeScreen(TestEngine& engine) : t(engine) {
        manager = &t.add<AudioManager>(t.object("AudioManager", "Untagged", false), [&](AudioManager& m) {
            m.musicSlider = {music.objectRef(), &music};
            m.sfxSlider = {sfx.objectRef(), &sfx};
        });
    }
    // The manager is placed hidden, so that opening the screen is its first enabling.
    void open() {
        // Shows the hidden object, which enables the manager; the frame after it lets the steps
        // that follow run.
        managerObject().setActive(true);
        t.frame();
    }
    SceneObject& managerObject() { return manager->object(); }
    float mixer(std::string_view parameter) { return t.engine().audio().mixer().parameter(parameter); }

    // Members are initialised in the order they are declared. The engine and the manager pointer
    // must stay above the two sliders, whose initialisers use both.
    TestEngine& t;
    AudioManager* manager = nullptr;
    Slider& music = volumeSlider(t, "MusicSlider", manager, &AudioManager::SetMusicVolume);
    Slider& sfx = volumeSlider(t, "SfxSlider", manager, &AudioManager::SetSfxVolume);
};

TEST(AudioManager, AFirstLaunchStartsBothSlidersAndTheMixerAtZeroDecibels) {
    TestEngine t;
    // A value other than 0 beforehand proves that the manager sets the mixer and does not just
    // leave it as it was.
    t.engine().audio().mixer().setParameter(mixer::MusicVolume, -12);  // whatever it held before
    VolumeScreen screen(t);
    screen.open();
    EXPECT_EQ(screen.music.value(), 0);
    EXPECT_EQ(screen.sfx.value(), 0);
    EXPECT_EQ(screen.mixer(mixer::MusicVolume), 0);
    EXPECT_EQ(screen.mixer(mixer::SfxVolume), 0);
    EXPECT_FALSE(t.prefs().hasKey(prefkeys::MusicVolume)) << "nothing is stored before the screen is left";
}

TEST(AudioManager, StoredVolumesSetTheSlidersAndTheMixer) {
    TestEngine t;
    // Two different values, so a mix-up of music and effects would show.
    t.prefs().setFloat(prefkeys::MusicVolume, -18);
    t.prefs().setFloat(prefkeys::SfxVolume, -6);
    VolumeScreen screen(t);
    screen.open();
    EXPECT_EQ(screen.music.value(), -18);
    EXPECT_EQ(screen.sfx.value(), -6);
    EXPECT_EQ(screen.mixer(mixer::MusicVolume), -18);
    EXPECT_EQ(screen.mixer(mixer::SfxVolume), -6);
}

TEST(AudioManager, MovingASliderChangesTheMixerAtOnceAndTheStoreOnlyWhenDisabled) {
    TestEngine t;
    VolumeScreen screen(t);
    screen.open();
    screen.music.setValue(-25);
    screen.sfx.setValue(-10);
    // No frame runs between moving the slider and this check: the change goes through the handler
    // straight to the mixer.
    EXPECT_EQ(screen.mixer(mixer::MusicVolume), -25);
    EXPECT_EQ(screen.mixer(mixer::SfxVolume), -10);
    EXPECT_FALSE(t.prefs().hasKey(prefkeys::MusicVolume));
    const int savesBefore = t.prefs().saves;

    screen.managerObject().setActive(false);
    // The fallback of 1 lies above the sliders' maximum of 0, so a missing key cannot pass for a
    // stored volume.
    EXPECT_EQ(t.prefs().getFloat(prefkeys::MusicVolume, 1), -25);
    EXPECT_EQ(t.prefs().getFloat(prefkeys::SfxVolume, 1), -10);
    // Two volumes but one save, so both are written before the store is flushed.
    EXPECT_EQ(t.prefs().saves, savesBefore + 1) << "flushed to disk at once";

    screen.managerObject().setActive(true);
    EXPECT_EQ(screen.music.value(), -25) << "enabling again reads what was stored";
}

TEST(AudioManager, QuittingStoresTheVolumesTheSlidersWereLeftAt) {
    TestEngine t;
    VolumeScreen screen(t);
    screen.open();
    screen.music.setValue(-30);
    t.engine().application().quit();
    t.frame();
    // The shutdown follows a frame that has seen the request to quit, and after it the volumes
    // must be in the store without the screen having been closed by hand.
    t.engine().shutdown();
    EXPECT_EQ(t.prefs().getFloat(prefkeys::MusicVolume, 1), -30);
    // This slider was never moved, yet its 0 is stored too; the fallback of 1 tells that from a
    // missing key.
    EXPECT_EQ(t.prefs().getFloat(prefkeys::SfxVolume, 1), 0);
}

TEST(AudioManager, WithoutSlidersItStillGivesTheMixerTheStoredVolumes) {
    TestEngine t;
    t.prefs().setFloat(prefkeys::MusicVolume, -20);
    t.prefs().setFloat(prefkeys::SfxVolume, -8);
    // Neither slider is set, and the object is visible, so the manager is enabled without a screen
    // being opened. Missing sliders are an accepted set-up here, hence no warning.
    t.add<AudioManager>(t.object("Volumes"));
    t.frame();
    EXPECT_EQ(t.engine().audio().mixer().parameter(mixer::MusicVolume), -20);
    EXPECT_EQ(t.engine().audio().mixer().parameter(mixer::SfxVolume), -8);
    EXPECT_EQ(t.log().count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace orbivore
