#pragma once
// Our program behind the orb's shader (its contract: presentation/orb_shader_contract.h):
// a glowing orb with a solid core, a coloured rim whose edge wobbles, flowing noise between
// core and rim, and a soft glow outside. It is evaluated per pixel on the CPU into a small
// texture; the textures are kept per material and evaluated again only when the look, the
// size or the animation moved on.
//
// Where the orb sits: `_Center` (x, y) and `_Radius` are given in world units, as the orb
// component writes them (its world position and radius). Shading works in the unit square
// of the shape's world bounds (0..1 across, 0.5 the middle); a material without them fills
// the shape exactly (centre 0.5, radius 0.5). The glow spills outside the shape.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <span>
#include <utility>

#include "desktop/sdl_handles.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/render_quality.h"
#include "presentation/orb_shader_contract.h"

namespace orbivore::desktop {

// The one game header the desktop includes: the orb's shader contract.
inline constexpr std::string_view kOrbShaderName = orb_shader::kShaderName;

struct OrbLook {
    float core = 0.55f;                    // _Core: the solid core's radius, a share of the orb's radius
    float glowThickness = 0.35f;           // _GlowThickness: the glow's width outside the rim, same unit
    Color color{1, 1, 1, 1};               // _Color: the core
    Color edgeColor{0.55f, 0.85f, 1, 1};   // _EdgeColor: the rim
    Color glowColor{0.3f, 0.7f, 1, 0.8f};  // _GlowColor: the glow; its alpha is the glow's strength
    Color noiseColor{1, 1, 1, 1};          // _NoiseColor: the tint of the flowing noise
    float animation = 1;                   // _Animation: how fast the noise flows (0 stands still)
    float amount = 0.4f;                   // _Amount: how strongly the noise tints
    float amplitude = 0.05f;               // _Amplitude: how far the rim wobbles, a share of the radius
    Vec2 center{0.5f, 0.5f};               // _Center (x, y)
    float radius = 0.5f;                   // _Radius

    // The material's values, with the defaults above for the ones it does not set; the
    // world-space centre and radius are taken into the unit square of `shapeBounds`.
    static OrbLook from(const Material& material, const Bounds& shapeBounds);
    // The area the orb covers with its glow, in the same unit square as the centre.
    Vec2 extentMin() const;
    Vec2 extentMax() const;
    friend bool operator==(const OrbLook&, const OrbLook&) = default;
};

// One pixel of the orb at `position` in the unit square at `time` seconds: straight (not
// premultiplied) colour and alpha, 0..1. `pixelWidth` is the width of one texture pixel in
// the same unit, for a smooth rim.
Color shadeOrb(const OrbLook& look, Vec2 position, double time, float pixelWidth);

// The orb's whole extent into `pixels` (size × size, ARGB8888, top row first).
void shadeOrbTexture(const OrbLook& look, double time, int size, std::span<std::uint32_t> pixels);

class OrbTextures {
public:
    // Large orbs stop gaining detail here: the texture is stretched, which the soft look hides.
    static constexpr int kMaxResolution = 160;
    // The noise is re-evaluated at this rate, not every frame, so the frame rate holds.
    static constexpr double kAnimationStep = 1.0 / 30;

    // The texture's width and height for an orb shown `screenPixels` wide: in steps of 16
    // pixels, so a growing orb does not make a texture every frame. High detail works the
    // orb out pixel for pixel up to kMaxResolution; lower details in fewer, stretched pixels
    // (the cost goes with their square).
    static int resolution(float screenPixels, OrbDetail detail);

    explicit OrbTextures(SDL_Renderer& renderer) : renderer_(renderer) {}

    // From the next texture made: the quality settings' orb detail.
    void setDetail(OrbDetail detail) { detail_ = detail; }
    OrbDetail detail() const { return detail_; }

    // The orb of `material` drawn about `screenPixels` wide, as of `time`. Null when SDL
    // could not make a texture.
    SDL_Texture* texture(const Material& material, const OrbLook& look, float screenPixels, double time);
    // Frees the textures of materials not drawn for a while.
    void endFrame();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        TextureHandle texture;
        OrbLook look;
        double time = 0;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer& renderer_;
    // Keyed by the material's address and the resolution. A freed material's address may be
    // reused by a new one; its look is compared anyway, so the worst case is a texture
    // evaluated once more.
    std::map<std::pair<const Material*, int>, Entry> entries_;
    std::vector<std::uint32_t> scratch_;
    std::uint64_t frame_ = 0;
    OrbDetail detail_ = OrbDetail::High;
};

}  // namespace orbivore::desktop
