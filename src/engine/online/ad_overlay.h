#pragma once
// What an advertising provider shows over the game, laid out in pixels (origin bottom-left)
// by the provider itself: the front end draws it as it is, and the pointer and the named
// clicks that land on it go to the provider, never to the game behind.

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/widgets.h"

namespace orbivore::engine {

enum class AdOverlayKind { Banner, Interstitial, RewardedVideo };

// A rectangle of colour with rounded corners; a radius of half the shorter side makes a
// disc or a pill.
struct AdFill {
    ScreenRect rect;
    Color color;
    float cornerRadius = 0;
};

struct AdText {
    std::string text;
    ScreenRect rect;  // wrapped at its width, centred in its height
    float fontSize = 24;
    Color color;
    TextAlign align = TextAlign::Center;
};

// A button of the ad: the provider acts on its clicks.
struct AdButton {
    std::string name;  // what an input script's "click NAME" names
    std::string label;
    ScreenRect rect;
    Color color;
    float fontSize = 24;
    bool usable = true;    // drawn faded, and deaf to clicks, while false
    bool hovered = false;  // the pointer is on it
    bool pressed = false;  // the left button went down on it and is held
};

struct AdOverlay {
    AdOverlayKind kind = AdOverlayKind::Banner;
    // The part of the screen it takes: the pointer there belongs to the ad.
    ScreenRect rect;
    // Drawn in this order: the fills back to front, then the texts, then the buttons.
    std::vector<AdFill> fills;
    std::vector<AdText> texts;
    std::vector<AdButton> buttons;
};

}  // namespace orbivore::engine
