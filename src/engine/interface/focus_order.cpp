/*
 * Chooses focus targets from rectangles alone. One function puts the candidates in reading order,
 * and the other scans them for the best score in a direction, settling full ties by position. The
 * caller therefore sorts first, and a returned position holds only while the list stays unchanged.
 */
#include "engine/interface/focus_order.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace orbivore::engine {

namespace {

constexpr float kGapWeight = 2;
// Elements that overlap by less than this still lie beyond one another (rounded layouts).
constexpr float kOverlapTolerance = 1;

Vec2 middle(const ScreenRect& rect) {
    return (rect.min + rect.max) * 0.5f;
}

}  // namespace

void sortInReadingOrder(std::vector<FocusCandidate>& candidates) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const FocusCandidate& a, const FocusCandidate& b) {
                         // Tops are negated since y grows upward and the highest row comes first.
                         // Tops at 99.8 and 100.2 both round to 100, so x decides between them.
                         return std::make_tuple(-std::round(a.rect.max.y), a.rect.min.x) <
                                std::make_tuple(-std::round(b.rect.max.y), b.rect.min.x);
                     });
}

std::optional<std::size_t> nearestInDirection(std::span<const FocusCandidate> candidates,
                                              const ScreenRect& from, Vec2 direction) {
    const int along = direction.x != 0 ? 0 : 1;  // the axis the direction runs along
    const int beside = 1 - along;
    const float sign = direction[along] > 0 ? 1.0f : -1.0f;
    const float edge = sign > 0 ? from.max[along] : from.min[along];
    const float fromMiddle = middle(from)[beside];

    std::optional<std::size_t> best;
    std::tuple<float, float, std::size_t> bestScore{};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const ScreenRect& rect = candidates[i].rect;
        const float nearEdge = sign > 0 ? rect.min[along] : rect.max[along];
        // The sign makes "beyond" positive both ways. Going right from an edge at 100, a near edge
        // at 99.5 passes and one at 98 is skipped.
        if (sign * (nearEdge - edge) < -kOverlapTolerance) continue;
        const float distance = std::max(0.0f, sign * (nearEdge - edge));
        const float gap =
            std::max({0.0f, rect.min[beside] - from.max[beside], from.min[beside] - rect.max[beside]});
        // An element 30 away with a gap of 10 scores 50 and loses to one 45 away straight ahead.
        const std::tuple<float, float, std::size_t> score{distance + kGapWeight * gap,
                                                          std::abs(middle(rect)[beside] - fromMiddle), i};
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace orbivore::engine
