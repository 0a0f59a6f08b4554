/*
 * Draws glowing orbs on the CPU and caches them as SDL textures. OrbLook::from() reads a material
 * into plain numbers placed relative to the shape's bounds, shadeOrb() turns a look, a position
 * and a time into one colour, and shadeOrbTexture() runs that over a square pixel buffer covering
 * the look's extents. OrbTextures::texture() picks a size and redraws only when the look or the
 * animation has moved on. endFrame() advances the frame count by which unused textures are
 * dropped, so it belongs after a frame's texture() calls.
 */
#include "desktop/orb_shader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orbivore::desktop {

namespace {

// Passed as the fallback to tell "not stored as this type" from a real value, since any ordinary
// number could be a real one. It has to be tested with isnan, as NaN is unequal even to itself.
constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

// Colours may be written as colours or as four-component vectors; both are read.
Color colorProperty(const Material& material, std::string_view name, Color fallback) {
    if (!material.has(name)) return fallback;
    const Vec4 vector = material.getVector(name, Vec4(kUnset));
    if (!std::isnan(vector.x)) return {vector.x, vector.y, vector.z, vector.w};
    return material.getColor(name, fallback);
}

// Reads the first two components, trying the vector form first and the colour form second, as
// colorProperty() does.
Vec2 pointProperty(const Material& material, std::string_view name, Vec2 fallback) {
    if (!material.has(name)) return fallback;
    const Vec4 vector = material.getVector(name, Vec4(kUnset));
    if (!std::isnan(vector.x)) return {vector.x, vector.y};
    const Color color = material.getColor(name, {kUnset, kUnset, 0, 0});
    return std::isnan(color.r) ? fallback : Vec2(color.r, color.g);
}

// Repeatable scatter from 0 to 1 for a lattice point. The arithmetic is unsigned because it is
// meant to overflow, which is undefined for signed integers; negative coordinates wrap to large
// values.
float hash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h) / 4294967295.0f;
}

// Blends the scattered values of the four lattice corners around p. Neighbouring cells share
// corners, so the result has no jumps. floor() keeps f within 0 to 1 for negative positions too:
// -0.3 lies in cell -1 at 0.7.
float valueNoise(Vec2 p) {
    const Vec2 cell = glm::floor(p);
    const Vec2 f = p - cell;
    // The weight flattens out at both ends of a cell, 0.25 becoming about 0.16, so no creases show
    // along cell borders.
    const Vec2 s = f * f * (3.0f - 2.0f * f);
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    const float bottom = lerp(hash(x, y), hash(x + 1, y), s.x);
    const float top = lerp(hash(x, y + 1), hash(x + 1, y + 1), s.x);
    return lerp(bottom, top, s.y);
}

// Three octaves, 0..1.
float fractalNoise(Vec2 p) {
    // The weights 4, 2 and 1 are divided by their sum to stay within 0 to 1. Factors slightly off
    // 2 and 4 keep the finer lattices from lining up regularly with the coarse one.
    return (valueNoise(p) * 4 + valueNoise(p * 2.03f) * 2 + valueNoise(p * 4.01f)) / 7;
}

float smoothStep(float edge0, float edge1, float x) {
    // Equal or reversed edges give a hard step and avoid dividing by zero; shadeOrb() gets here
    // when core is 1 or more.
    if (edge1 <= edge0) return x < edge0 ? 0.0f : 1.0f;
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

std::uint8_t byte(float value) {
    // Rounds to the nearest step, so 0.5 becomes 128; a plain cast would give 127.
    return static_cast<std::uint8_t>(std::lround(clamp01(value) * 255.0f));
}

}  // namespace

// Starts from OrbLook's own defaults, which stay wherever the material lacks a property.
OrbLook OrbLook::from(const Material& material, const Bounds& shapeBounds) {
    using namespace orb_shader;
    OrbLook look;
    look.core = material.getFloat(kCore, look.core);
    look.glowThickness = std::max(material.getFloat(kGlowThickness, look.glowThickness), 0.0f);
    look.color = colorProperty(material, kCoreColor, look.color);
    look.edgeColor = colorProperty(material, kEdgeColor, look.edgeColor);
    look.glowColor = colorProperty(material, kGlowColor, look.glowColor);
    look.noiseColor = colorProperty(material, kNoiseColor, look.noiseColor);
    // The orb component gives the noise's flow as a vector; its length is the speed.
    if (material.has(kNoiseAnimation)) {
        // The -1 marks a property that holds no plain number. A negative speed is taken the same
        // way and leads to the vector.
        const float speed = material.getFloat(kNoiseAnimation, -1);
        look.animation = speed >= 0 ? speed : glm::length(Vec3(material.getVector(kNoiseAnimation, {})));
    }
    look.amount = material.getFloat(kNoiseAmount, look.amount);
    look.amplitude = std::max(material.getFloat(kNoiseAmplitude, look.amplitude), 0.0f);
    const Vec2 low(shapeBounds.min), size = Vec2(shapeBounds.max) - low;
    // Centre and radius become shares of the bounds: with x from -2 to 2, a centre at 0 becomes
    // 0.5 and a radius of 1 becomes 0.25. The radius uses the width alone. Flat bounds would
    // divide by zero, so the defaults stay.
    if (size.x > 0 && size.y > 0) {
        if (material.has(kCenter)) look.center = (pointProperty(material, kCenter, {}) - low) / size;
        if (material.has(kRadius)) look.radius = std::max(material.getFloat(kRadius, 0) / size.x, 0.0f);
    }
    return look;
}

// The rim swings out to 1 + amplitude at most and the glow ends glowThickness beyond it, so
// nothing visible is cut off. Radius 0.25 with amplitude 0.1 and glow 0.5 reaches 0.4 from the
// centre. A change to how far shadeOrb() draws has to be matched here and in extentMax().
Vec2 OrbLook::extentMin() const {
    return center - Vec2(radius * (1 + amplitude + glowThickness));
}

Vec2 OrbLook::extentMax() const {
    return center + Vec2(radius * (1 + amplitude + glowThickness));
}

// Returns colour not multiplied by its alpha, which is what the blend mode set in texture()
// expects. pixelWidth is in the same units as position and only sets how soft the rim is.
Color shadeOrb(const OrbLook& look, Vec2 position, double time, float pixelWidth) {
    if (look.radius <= 0) return {0, 0, 0, 0};
    // In orb units: 1 is the resting rim.
    const Vec2 p = (position - look.center) / look.radius;
    const float distance = glm::length(p);
    // Time wraps so the noise keeps its precision in long sessions.
    const float flow = static_cast<float>(std::fmod(time * look.animation, 1000.0));

    // The rim wobbles with noise taken along the direction, which has no seam.
    const Vec2 direction = distance > 0 ? p / distance : Vec2(1, 0);
    // Taking off 0.5 centres the noise on zero. With amplitude 0.1 the rim then lies between 0.9
    // and 1.1.
    const float wobble =
        fractalNoise(direction * 1.7f + Vec2(flow * 0.6f, -flow * 0.4f) + Vec2(50, 50)) - 0.5f;
    const float rim = 1 + look.amplitude * 2 * wobble;

    // Inside: core colour, turning into the rim colour; the noise flows in that band only,
    // so the core stays clean.
    const float band = smoothStep(look.core * rim, rim, distance);
    // With core 0.6 and the rim at 1, a point at 0.8 is an even mix of the two colours.
    Color inside = lerp(look.color, look.edgeColor, band);
    const float noise = fractalNoise(p * 3.0f + Vec2(flow, flow * 0.7f));
    // This may pass 1; the clamp at the end brings it back. The alpha of the inside colours has no
    // effect, because the result's alpha comes from cover and glow alone.
    inside = inside + look.noiseColor * (look.amount * noise * band);

    // Outside: the glow fades with the square of the distance from the rim.
    float glow = 0;
    if (look.glowThickness > 0 && distance > rim) {
        // With a thickness of 0.5 and the rim at 1, a point at 1.25 has fade 0.5 and a quarter of
        // the glow's alpha.
        const float fade = 1 - clamp01((distance - rim) / look.glowThickness);
        glow = fade * fade * look.glowColor.a;
    }

    // The rim is smoothed over one texture pixel.
    const float smoothing = std::max(pixelWidth / look.radius, 1e-4f);
    // Cover is 0.5 on the rim itself, 1 from half a pixel inside and 0 from half a pixel outside.
    const float cover = clamp01((rim - distance) / smoothing + 0.5f);
    // The orb is laid over its glow: cover 0.25 with glow 0.8 gives alpha 0.85, of which the
    // inside colour's share is 0.25 / 0.85, about 0.29.
    const float alpha = cover + (1 - cover) * glow;
    // Leaves before the division below when there is nothing to show.
    if (alpha <= 0) return {0, 0, 0, 0};
    const float insideShare = cover / alpha;
    const Color mixed = lerp(look.glowColor, inside, insideShare);
    return {clamp01(mixed.r), clamp01(mixed.g), clamp01(mixed.b), clamp01(alpha)};
}

// The buffer must hold at least size * size pixels, and size must be above zero. Colours are
// sampled at pixel centres.
void shadeOrbTexture(const OrbLook& look, double time, int size, std::span<std::uint32_t> pixels) {
    const Vec2 low = look.extentMin(), high = look.extentMax();
    const Vec2 step = (high - low) / static_cast<float>(size);
    for (int row = 0; row < size; ++row) {
        // Textures go top row first; the unit square's y grows upward.
        const float y = high.y - (static_cast<float>(row) + 0.5f) * step.y;
        for (int column = 0; column < size; ++column) {
            const float x = low.x + (static_cast<float>(column) + 0.5f) * step.x;
            const Color c = shadeOrb(look, {x, y}, time, step.x);
            // Alpha in the top byte, then red, green and blue, matching the ARGB8888 format the
            // texture is created with.
            pixels[static_cast<std::size_t>(row * size + column)] =
                (std::uint32_t{byte(c.a)} << 24) | (std::uint32_t{byte(c.r)} << 16) |
                (std::uint32_t{byte(c.g)} << 8) | std::uint32_t{byte(c.b)};
        }
    }
}

// Sizes go up in steps of 16, so an orb that grows slowly keeps its texture for a while. A 100
// pixel orb gets 48 at Low and 112 at High if the cap allows it; a 200 pixel orb at Medium works
// out at 128 and is capped to 96.
int OrbTextures::resolution(float screenPixels, OrbDetail detail) {
    struct Detail {
        float share;  // texture pixels per screen pixel
        int most;
    };
    constexpr Detail kLow{0.35f, 48}, kMedium{0.6f, 96}, kHigh{1, kMaxResolution};
    const Detail& chosen = detail == OrbDetail::Low ? kLow : detail == OrbDetail::Medium ? kMedium : kHigh;
    const float pixels = std::max(screenPixels, 1.0f) * chosen.share;
    const int wanted = static_cast<int>(std::ceil(pixels / 16.0f)) * 16;
    return std::clamp(wanted, 16, chosen.most);
}

// The cache owns the returned texture, so callers must not destroy it or keep it past endFrame().
// Returns null when SDL cannot create one; the entry then stays empty and the next call tries
// again.
SDL_Texture* OrbTextures::texture(const Material& material, const OrbLook& look, float screenPixels,
                                  double time) {
    const int size = resolution(screenPixels, detail_);
    // Keyed by the material's address and the size, so one material shown at two sizes does not
    // redraw a single texture back and forth. The first use creates an empty entry.
    Entry& entry = entries_[{&material, size}];
    entry.lastUsed = frame_;

    // Flowing noise that neither colours the band nor moves the rim changes nothing, so time is
    // ignored then.
    const bool animated = look.animation != 0 && look.amount + look.amplitude > 0;
    const bool stale = !entry.texture || !(entry.look == look) ||
                       (animated && std::abs(time - entry.time) >= kAnimationStep);
    if (!stale) return entry.texture.get();

    if (!entry.texture) {
        entry.texture.reset(
            SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size, size));
        if (!entry.texture) return nullptr;
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    }
    // The buffer is shared by all entries and refilled in full for each redraw.
    scratch_.resize(static_cast<std::size_t>(size * size));
    shadeOrbTexture(look, time, size, scratch_);
    SDL_UpdateTexture(entry.texture.get(), nullptr, scratch_.data(), size * 4);
    entry.look = look;
    entry.time = time;
    return entry.texture.get();
}

void OrbTextures::endFrame() {
    constexpr std::uint64_t kKeepFrames = 120;
    // An entry last used in frame 10 goes at the end of frame 131. Waiting this long spares orbs
    // that leave the screen briefly from being drawn anew.
    std::erase_if(entries_, [&](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
    ++frame_;
}

}  // namespace orbivore::desktop
