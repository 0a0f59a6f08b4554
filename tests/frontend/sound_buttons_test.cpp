// The menu's sound and scene buttons: the sound toggle and its picture, Buttonmanager's new
// game, quit and mute, the hover and click sounds, and the toggle's caption.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/button_clicks.h"
#include "frontend/buttonmanager.h"
#include "frontend/onofftoggle.h"
#include "frontend/picture_caption.h"
#include "platform/render.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// The toggle's two pictures; a scene file names them from content/pictures.
const PictureRef kSoundOn = std::make_shared<const Picture>(Picture{"SoundOn", {}});
// The tests compare picture references, which match when they point to the same object, so both
// pictures are created once and shared. A second picture with the same name would not be equal.
const PictureRef kSoundOff = std::make_shared<const Picture>(Picture{"SoundOff", {}});

// A sound button with its toggle on another object, as the main menu places them.
struct SoundToggle {
    explicit SoundToggle(TestEngine& t)
        : image(t.add<Image>(t.object("SoundButton"))),
          toggle(t.add<ONOFFTOGGLE>(t.object("Toggle"), [&](ONOFFTOGGLE& o) {
              o.soundButton = image.objectRef();
              o.audioOFF = kSoundOff;
              o.audioON = kSoundOn;
          })) {}
    // Declared before the toggle on purpose: members are initialised in declaration order, and the
    // toggle's setup reads this image.
    Image& image;
    ONOFFTOGGLE& toggle;
};

// Two presses cover both directions. Pause and picture are checked after each, since a toggle that
// changed one without the other would show the player the wrong state.
TEST(SoundToggle, PressedTwiceItComesBackToTheStateAndPictureItStartedFrom) {
    TestEngine t;
    SoundToggle s(t);
    t.frame();
    EXPECT_FALSE(t.engine().audio().paused()) << "every launch starts with sound on";
    EXPECT_EQ(s.image.picture, kSoundOn);
    s.toggle.SoundControl();
    EXPECT_TRUE(t.engine().audio().paused());
    EXPECT_EQ(s.image.picture, kSoundOff);
    s.toggle.SoundControl();
    EXPECT_FALSE(t.engine().audio().paused());
    EXPECT_EQ(s.image.picture, kSoundOn);
}

TEST(SoundToggle, MuteSwitchesThePauseWithoutThePictureAndTheNextSceneShowsIt) {
    TestEngine t;
    // The builder runs again for the second load and makes a new button with no picture set, so
    // the picture found there must come from the new toggle reading the audio's state.
    t.library().add("menu", [](engine::World& w) {
        SceneObject& button = w.createObject("SoundButton");
        w.addComponent<Image>(button);
        w.addComponent<ONOFFTOGGLE>(w.createObject("Toggle"), [&](ONOFFTOGGLE& o) {
            o.soundButton = button.ref();
            o.audioOFF = kSoundOff;
            o.audioON = kSoundOn;
        });
        w.addComponent<Buttonmanager>(w.createObject("Buttons"));
    });
    ASSERT_TRUE(t.engine().start("menu"));
    t.frame();
    // Valid until the scene is loaded again; after that the button is looked up anew.
    Image& before = *t.world().findByName("SoundButton")->component<Image>();
    t.world().findByName("Buttons")->component<Buttonmanager>()->Mute();
    EXPECT_TRUE(t.engine().audio().paused());
    EXPECT_EQ(before.picture, kSoundOn) << "Mute leaves every picture as it was";

    t.world().load("menu");
    // One frame is enough to bring the scene in, as the new game test below shows; the second
    // gives its new components a further step before the picture is read.
    t.frames(2);
    EXPECT_EQ(t.world().findByName("SoundButton")->component<Image>()->picture, kSoundOff);
    t.world().findByName("Buttons")->component<Buttonmanager>()->Mute();
    EXPECT_FALSE(t.engine().audio().paused()) << "Mute inverts the pause again";
}

TEST(SoundToggle, ACaptionNamesThePictureInWords) {
    TestEngine t;
    SoundToggle s(t);
    TextLabel& label = t.add<TextLabel>(t.object("SoundLabel"));
    t.add<PictureCaption>(label.object(), [&](PictureCaption& c) {
        // Pictures and captions are matched by position: the picture at index 1, kSoundOff, goes
        // with "SOUND: OFF".
        c.image = {s.image.objectRef(), &s.image};
        c.pictures = {kSoundOn, kSoundOff};
        c.captions = {"SOUND: ON", "SOUND: OFF"};
    });
    t.frame();
    EXPECT_EQ(label.text, "SOUND: ON");
    s.toggle.SoundControl();
    t.frame();
    EXPECT_EQ(label.text, "SOUND: OFF");
    // A new object that is not in the caption's list, so no position matches and the last words
    // stay.
    s.image.picture = std::make_shared<const Picture>(Picture{"Unknown", {}});
    t.frame();
    EXPECT_EQ(label.text, "SOUND: OFF") << "a picture without a caption leaves the label alone";
}

TEST(Buttonmanager, ANewGameLetsTimeRunAndLoadsTheNamedScene) {
    TestEngine t;
    t.library().add("menu",
                    [](engine::World& w) { w.addComponent<Buttonmanager>(w.createObject("Buttons")); });
    t.library().add("timer2", [](engine::World& w) { w.createObject("Orb", "player"); });
    ASSERT_TRUE(t.engine().start("menu"));
    // Time stands still, as it does under a pause menu. Without the reset the new scene would
    // begin frozen.
    t.clock().setTimeScale(0);
    t.world().findByName("Buttons")->component<Buttonmanager>()->Newgamebtn("timer2");
    // Checked before a frame runs, so the press itself must restore the time scale, while the
    // scene change is looked for after the frame.
    EXPECT_EQ(t.clock().timeScale(), 1);
    t.frame();
    EXPECT_EQ(t.world().name(), "timer2");
}

TEST(Buttonmanager, ExitQuitsTheGame) {
    TestEngine t;
    Buttonmanager& buttons = t.add<Buttonmanager>(t.object("Buttons"));
    EXPECT_FALSE(t.engine().quitRequested());
    // Quitting is a request recorded by the engine, which is why the test can go on and read it.
    buttons.ExitGameBtn();
    EXPECT_TRUE(t.engine().quitRequested());
}

// A button in the middle of the screen with its hover and click sounds, reached by the
// pointer as a player reaches it. The clips differ in length, so the source tells by how
// long it plays which one it played.
struct ClickingButton {
    // The source's own clip lasts 100 s, the hover sound 0.5 s and the click sound 2 s. Waiting a
    // suitable time and asking whether the source still plays then tells them apart.
    explicit ClickingButton(TestEngine& t) {
        SceneObject& canvas = t.object("Canvas");
        t.add<Canvas>(canvas);
        SceneObject& button = t.object("Button", "Untagged", true, &canvas);
        t.add<RectTransform>(button, [](RectTransform& r) { r.size = {200, 60}; });
        t.add<Image>(button);
        t.add<Button>(button);
        source = &t.add<SoundSource>(t.object("UiSounds"), [](SoundSource& s) {
            s.clip = std::make_shared<AudioClip>("long", 100.0f);
        });
        t.add<ButtonClicks>(button, [&](ButtonClicks& c) {
            c.clickSource = {source->objectRef(), source};
            c.hoverSound = std::make_shared<AudioClip>("hover", 0.5f);
            c.clickSound = std::make_shared<AudioClip>("click", 2.0f);
        });
    }
    SoundSource* source = nullptr;
};

constexpr Vec2 kOutside{10, 10};
// The centre of a 1280 x 720 screen. The button is 200 x 60 around it, from 540 to 740 across and
// 330 to 390 down, so (650, 362) is still inside and (10, 10) is well outside.
constexpr Vec2 kOnTheButton{640, 360};

engine::InputFrame pointerAt(Vec2 pixel) {
    engine::InputFrame input;
    input.pointer = pixel;
    return input;
}

TEST(ButtonClicks, ThePointerEnteringPlaysTheHoverSoundOnce) {
    TestEngine t;
    ClickingButton b(t);
    // Starts outside, so that the next frame is a true entry.
    t.frame(1.0f / 60, pointerAt(kOutside));
    t.frame(1.0f / 60, pointerAt(kOnTheButton));
    t.frame(1.0f / 60, pointerAt(kOnTheButton + Vec2(10, 2)));
    EXPECT_EQ(b.source->playCount(), 1) << "entering plays, moving inside does not";
    t.seconds(1);
    EXPECT_FALSE(b.source->isPlaying()) << "the half-second hover sound is over";
}

TEST(ButtonClicks, AClickPlaysTheClickSound) {
    TestEngine t;
    ClickingButton b(t);
    t.frame(1.0f / 60, pointerAt(kOnTheButton));
    // Lets the half-second hover sound from the entry run out, so that it cannot be mistaken for
    // the click. The count of 2 below is that hover and the click.
    t.seconds(1);
    t.clickAt(kOnTheButton);
    EXPECT_EQ(b.source->playCount(), 2);
    t.seconds(1);
    EXPECT_TRUE(b.source->isPlaying()) << "the two-second click sound, not the hover";
    // 2.5 s after the click in all, beyond the 2 s of its sound.
    t.seconds(1.5);
    EXPECT_FALSE(b.source->isPlaying());
}

TEST(ButtonClicks, TheSoundsOverlapWhatTheSourceIsPlaying) {
    TestEngine t;
    ClickingButton b(t);
    b.source->play();
    t.clickAt(kOnTheButton);
    // Longer than both short sounds, so only the source's own clip can still be playing. Had a
    // short sound replaced that clip, the source would be silent by now.
    t.seconds(3);
    EXPECT_TRUE(b.source->isPlaying()) << "its own long clip plays on under the hover and the click";
}

}  // namespace
}  // namespace orbivore
