#pragma once
// A tour of everything the game writes to its data folder, as an input script for a child
// game: the records screen (the Timer record erased, both volume sliders moved, two quality
// settings changed), the runner's key bindings (Forward rebound and saved), the skin shop
// (the starting coins, EMBER bought in one batch and chosen), a whole Timer
// round flown by the autoplayer (a record every 10 points, the leaderboard, achievements), and
// the runner's START (the continue flag). The crash and disk-full tests kill it or starve it.

#include <fmt/format.h>

#include <string>

#include "engine/interface/slider_track.h"
#include "platform/widgets.h"
#include "support/content_engine.h"

namespace orbivore::testing {

// The frames of the tour run at this rate: half the frames of 60 for the same game.
inline constexpr double kTourFramesPerSecond = 30;
// The last frame of the tour: the round and what follows it, with room to spare.
inline constexpr int kTourFrames = 2480;

struct TourChoices {
    float music = 0.5f;  // where each slider is clicked, 0 to 1 along its track
    float sfx = 0.5f;
    char forwardKey = 'W';  // a letter, A to Z
    bool eraseRecord = true;
};

// Where the records screen's sliders take a click at `fraction` of their track, in pixels.
struct SliderPoints {
    ScreenRect music;
    ScreenRect sfx;
};

inline SliderPoints sliderPoints() {
    ContentEngine game;
    EXPECT_TRUE(game.error().empty()) << game.error();
    SliderPoints points;
    if (!game.error().empty() || !game.engine().start("settings")) return points;
    game.frames(2);
    points.music = game.named("MusicSlider")->component<RectTransform>()->screenRect();
    points.sfx = game.named("SfxSlider")->component<RectTransform>()->screenRect();
    return points;
}

// The key code the game gives a letter's key.
inline int letterCode(char letter) {
    return 'a' + (letter - 'A');
}

inline std::string tourScript(const TourChoices& choices, const SliderPoints& sliders) {
    const auto at = [](const ScreenRect& track, float fraction) {
        const Vec2 point = engine::sliderTrack(track, fraction).handleCenter;
        return fmt::format("{} {}", point.x, point.y);
    };
    std::string script = "# The store tour: every kind of write the game makes to its data folder.\n";
    script += "@2 click RecordsButton\n";
    if (choices.eraseRecord) script += "@8 click ResetTimerButton\n@10 click ConfirmResetTimerButton\n";
    script += fmt::format("@12 click-at {}\n@14 click-at {}\n", at(sliders.music, choices.music),
                          at(sliders.sfx, choices.sfx));
    script +=
        "@16 click QualityButton\n@18 click OrbDetailButton\n@20 click EffectsButton\n@22 click "
        "QualityDoneButton\n"
        "@24 click BackButton\n"
        "@30 click ExtrasButton\n@36 click BindingsButton\n@38 click ForwardKeyButton\n";
    script += fmt::format("@40 key down {0}\n@41 key up {0}\n", choices.forwardKey);
    script +=
        "@43 click SaveKeysButton\n@45 click OrbivoreButton\n"
        "@51 click SkinsButton\n@57 click NextButton\n@66 click BuyButton\n@70 click ChooseButton\n"
        "@74 click BackButton\n"
        "@80 click TimerButton\n"
        "@2329 click MenuButton\n@2349 click ExtrasButton\n@2359 click StartButton\n";
    return script;
}

}  // namespace orbivore::testing
