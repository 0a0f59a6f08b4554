#pragma once
// The orb's shader contract: the shader's name and the names of the properties it reads.
// The orb component writes them and the game registers the shader under them; the desktop
// front end, which draws the shader, includes this one game header too, so each name is
// written once.

#include <array>
#include <string_view>

namespace orbivore::orb_shader {

inline constexpr std::string_view kShaderName = "Orb/OrbShader";

inline constexpr std::string_view kCore = "_Core";                    // the solid core's share of the radius
inline constexpr std::string_view kGlowThickness = "_GlowThickness";  // the glow's width outside the rim
inline constexpr std::string_view kCoreColor = "_Color";
inline constexpr std::string_view kEdgeColor = "_EdgeColor";
inline constexpr std::string_view kGlowColor = "_GlowColor";
inline constexpr std::string_view kNoiseColor = "_NoiseColor";
inline constexpr std::string_view kNoiseAnimation = "_Animation";  // the noise's flow
inline constexpr std::string_view kNoiseAmount = "_Amount";
inline constexpr std::string_view kNoiseAmplitude = "_Amplitude";
inline constexpr std::string_view kCenter = "_Center";  // the orb's world position
inline constexpr std::string_view kRadius = "_Radius";  // the orb's world radius

inline constexpr std::array<std::string_view, 11> kProperties{
    kCore,           kGlowThickness, kCoreColor,      kEdgeColor, kGlowColor, kNoiseColor,
    kNoiseAnimation, kNoiseAmount,   kNoiseAmplitude, kCenter,    kRadius};

}  // namespace orbivore::orb_shader
