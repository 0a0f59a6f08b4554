#pragma once
// How finely the game is drawn and shown: the quality settings. A front end that draws
// applies a change from its next frame, with no restart; headless nothing is drawn and the
// settings are only kept.

namespace orbivore {

// How many texture pixels the orb's shader is worked out in, for its size on the screen.
enum class OrbDetail { Low, Medium, High };

struct RenderQuality {
    OrbDetail orbDetail = OrbDetail::High;
    // The lights' glow and the passing effects (sparks, flashes, shock waves: renderers
    // marked `effect`). Off, neither is drawn; the game plays the same.
    bool effects = true;
    bool vsync = true;  // each picture waits for the display's refresh
    bool fullscreen = false;

    friend bool operator==(const RenderQuality&, const RenderQuality&) = default;
};

class RenderQualityControl {
public:
    virtual ~RenderQualityControl() = default;
    virtual void apply(const RenderQuality& quality) = 0;
    // What is in effect: the last settings applied, as the front end holds them (a window
    // the player took out of fullscreen with F11 is not fullscreen).
    virtual RenderQuality current() const = 0;
};

}  // namespace orbivore
