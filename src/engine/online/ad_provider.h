#pragma once
// The advertising platform as the engine runs it: the platform the game sees, plus what the
// frame loop and the front end need from it. A provider moves its ads on at the start of
// each frame, shows them as overlays the front end draws, and takes the pointer and the
// named clicks that land on them.

#include <span>
#include <string_view>

#include "engine/online/ad_overlay.h"
#include "platform/ads.h"
#include "platform/input.h"
#include "platform/math.h"

namespace orbivore::engine {

// What a provider learns of each frame.
struct AdFrame {
    double realTime = 0;  // the game clock's unscaled seconds: ads run whatever the time scale
    Vec2 screenSize{0, 0};
    const Input* input = nullptr;  // the frame's pointer and buttons, already applied
};

class AdProvider : public Advertising {
public:
    // Called at the start of each frame, after the input is applied and before the work
    // posted from other threads runs: loads are answered, timers run, the ads on screen
    // take the pointer's presses. A reward earned here is raised in the same frame.
    virtual void advance(const AdFrame& frame) = 0;
    // What is on screen now, back to front.
    virtual std::span<const AdOverlay> overlays() = 0;
    // Whether an ad on screen covers this point (pixels, origin bottom-left).
    virtual bool covers(Vec2 pixel) const = 0;
    // Whether an ad covers the whole screen.
    virtual bool coversScreen() const = 0;
    // Clicks the ad button of this name as the pointer would; false when no ad on screen has
    // a usable button of that name.
    virtual bool click(std::string_view buttonName) = 0;
};

}  // namespace orbivore::engine
