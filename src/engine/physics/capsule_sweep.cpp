#include "engine/physics/capsule_sweep.h"

#include <limits>
#include <optional>

namespace orbivore::engine {

namespace {

constexpr int kSlides = 4;
constexpr int kDepenetrationPasses = 4;
constexpr int kSearchSteps = 40;

struct Touch {
    float t = 0;  // share of the move done when the capsule touches
    Vec3 normal{0, 1, 0};
};

// How far the capsule's surface is from the box: negative inside.
float gap(const Box3& core, float radius, const Box3& box) {
    return distance(core, box) - radius;
}

// The direction from the box toward the capsule; for a core inside the box, out through the
// face nearest to it.
Vec3 outward(const Box3& core, const Box3& box, float* depth = nullptr) {
    const Vec3 apart = separation(core, box);
    const float length = glm::length(apart);
    if (length > 0) return apart / length;
    int axis = 0;
    float least = std::numeric_limits<float>::max();
    float sign = 1;
    for (int a = 0; a < 3; ++a) {
        const float up = box.max[a] - core.min[a];    // push + this far to clear
        const float down = core.max[a] - box.min[a];  // push - this far to clear
        if (up < least) least = up, axis = a, sign = 1;
        if (down < least) least = down, axis = a, sign = -1;
    }
    if (depth) *depth = least;
    Vec3 normal(0);
    normal[axis] = sign;
    return normal;
}

void classify(Vec3 normal, const CapsuleSweep& settings, MoveContacts& contacts) {
    if (normal.y >= settings.groundNormalY)
        contacts.below = true;
    else if (normal.y <= -settings.groundNormalY)
        contacts.above = true;
    else
        contacts.sides = true;
}

// Where along `move` the capsule first touches `box`, if it does while moving into it.
std::optional<Touch> firstTouch(const Volume3D& capsule, Vec3 move, const Box3& box,
                                const CapsuleSweep& settings) {
    auto gapAt = [&](float t) { return gap(moved(capsule.core, move * t), capsule.radius, box); };
    const float start = gapAt(0);
    const float moveLength = glm::length(move);
    if (start <= settings.skinWidth) {
        const Vec3 normal = outward(capsule.core, box);
        if (glm::dot(move, normal) < -1e-6f * moveLength) return Touch{0, normal};
        return std::nullopt;  // along it or away: a convex gap only grows from here
    }
    // Too far to be reached at all.
    if (start - moveLength > settings.skinWidth) return std::nullopt;

    // The lowest gap along the move (the gap is convex in t).
    float low = 0, high = 1;
    for (int step = 0; step < kSearchSteps; ++step) {
        const float a = low + (high - low) / 3, b = high - (high - low) / 3;
        if (gapAt(a) < gapAt(b))
            high = b;
        else
            low = a;
    }
    const float lowest = (low + high) * 0.5f;
    if (gapAt(lowest) > 0) return std::nullopt;
    // The crossing before it, kept on the outer side so that the capsule never ends inside.
    float outside = 0, inside = lowest;
    for (int step = 0; step < kSearchSteps; ++step) {
        const float middle = (outside + inside) * 0.5f;
        (gapAt(middle) > 0 ? outside : inside) = middle;
    }
    return Touch{outside, outward(moved(capsule.core, move * inside), box)};
}

}  // namespace

CapsuleMove sweepCapsule(const Volume3D& capsule, Vec3 displacement, std::span<const Box3> solids,
                         const CapsuleSweep& settings) {
    CapsuleMove result;
    Volume3D at = capsule;

    // Out of whatever it was put into.
    for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
        bool pushed = false;
        for (const Box3& box : solids) {
            const float g = gap(at.core, at.radius, box);
            if (!(g < 0)) continue;
            float depth = 0;
            const Vec3 normal = outward(at.core, box, &depth);
            const float push = glm::length(separation(at.core, box)) > 0 ? -g : depth + at.radius;
            at.core = moved(at.core, normal * (push + settings.skinWidth * 0.5f));
            classify(normal, settings, result.contacts);
            pushed = true;
        }
        if (!pushed) break;
    }

    Vec3 left = displacement;
    std::optional<Vec3> previousNormal;
    for (int slide = 0; slide < kSlides; ++slide) {
        if (!(glm::dot(left, left) > 1e-12f)) break;
        std::optional<Touch> first;
        for (const Box3& box : solids) {
            const std::optional<Touch> touch = firstTouch(at, left, box, settings);
            if (touch && (!first || touch->t < first->t)) first = touch;
        }
        if (!first) {
            at.core = moved(at.core, left);
            break;
        }
        at.core = moved(at.core, left * first->t);
        classify(first->normal, settings, result.contacts);
        left *= 1 - first->t;
        left -= first->normal * glm::dot(left, first->normal);
        if (previousNormal && glm::dot(left, *previousNormal) < 0) {
            const Vec3 crease = glm::cross(*previousNormal, first->normal);
            const float length = glm::length(crease);
            left = length > 1e-6f ? crease / length * glm::dot(left, crease / length) : Vec3(0);
        }
        previousNormal = first->normal;
    }
    result.displacement = at.core.min - capsule.core.min;
    return result;
}

}  // namespace orbivore::engine
