/*
 * Colour conversions, rotations and clamped steps on top of glm; a zero-length axis or direction
 * gives the identity rotation instead of a division by zero.
 */
#include <glm/gtc/quaternion.hpp>

#include "platform/math.h"

namespace orbivore {

Color32 toColor32(const Color& c) {
    auto channel = [](float v) {
        // Adding 0.5 rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255. The clamp
        // keeps the cast in range.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color toColor(const Color32& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Quat angleAxis(float degrees, Vec3 axis) {
    const float len = glm::length(axis);
    if (len == 0) return identityRotation();
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quat lookRotation(Vec3 direction, Vec3 up) {
    const float len = glm::length(direction);
    if (len == 0) return identityRotation();
    direction /= len;
    // Local +z forward: build the basis by hand, falling back to another up when parallel.
    Vec3 right = glm::cross(up, direction);
    // `up` along `direction` leaves no sideways vector, so x is tried, then z in case the
    // direction lies along x itself.
    if (glm::length(right) < 1e-6f) right = glm::cross(Vec3(1, 0, 0), direction);
    if (glm::length(right) < 1e-6f) right = glm::cross(Vec3(0, 0, 1), direction);
    // The cross product is shorter than 1 when `up` is slanted, and quat_cast needs a pure
    // rotation.
    right = glm::normalize(right);
    const Vec3 trueUp = glm::cross(direction, right);
    glm::mat3 basis(right, trueUp, direction);
    return glm::quat_cast(basis);
}

Vec3 moveToward(Vec3 from, Vec3 to, float maxStep) {
    const Vec3 delta = to - from;
    const float dist = glm::length(delta);
    // Landing exactly on `to` prevents overshoot: from 0 towards 10 by 3 gives 3, from 9 gives 10.
    if (dist <= maxStep || dist == 0) return to;
    return from + delta / dist * maxStep;
}

Vec2 moveToward(Vec2 from, Vec2 to, float maxStep) {
    const Vec2 delta = to - from;
    const float dist = glm::length(delta);
    if (dist <= maxStep || dist == 0) return to;
    return from + delta / dist * maxStep;
}

// `t` is not clamped, so values outside 0 to 1 extrapolate.
Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace orbivore
