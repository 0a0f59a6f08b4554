#pragma once
// Vector math for game code: GLM types under short names, plus the few helpers the
// components use again and again (move toward, interpolation, clamping).

#include <algorithm>
#include <cmath>
#include <cstdint>

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace orbivore {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;

// A colour with real channels, 0..1 nominal; materials and lights use it.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A colour with 0..255 channels, as text labels show it.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

inline Color operator*(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}
inline Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}

// Converts a real colour to 0..255 channels, saturating out-of-range values.
Color32 toColor32(const Color& c);
Color toColor(const Color32& c);

inline Quat identityRotation() {
    return Quat(1, 0, 0, 0);
}

// Rotation of `degrees` about `axis` (need not be normalised).
Quat angleAxis(float degrees, Vec3 axis);

// Rotation that points the local +z axis along `direction`, with `up` as the hint for +y.
Quat lookRotation(Vec3 direction, Vec3 up = {0, 1, 0});

// Moves `from` straight toward `to` by at most `maxStep`; lands exactly on `to` when nearer.
Vec3 moveToward(Vec3 from, Vec3 to, float maxStep);
Vec2 moveToward(Vec2 from, Vec2 to, float maxStep);

inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
Color lerp(const Color& a, const Color& b, float t);

// Length of a vector (the scale magnitude of the eaters).
inline float length(Vec3 v) {
    return glm::length(v);
}
inline float distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}

}  // namespace orbivore
