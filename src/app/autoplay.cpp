#include "app/autoplay.h"

#include <array>
#include <limits>
#include <string_view>

#include "arena/catalogue.h"

namespace orbivore::app {

namespace {

struct Appetite {
    std::string_view tag;
    float value;
};

// What each pickup is worth to the autoplayer. Plain food only makes the orb grow.
constexpr std::array<Appetite, 6> kAppetites{{{tags::Food2, 10},
                                              {tags::Food3, 14},
                                              {tags::Food4, 30},
                                              {tags::Food5, 30},
                                              {tags::SuperOrb, 18},
                                              {tags::Plus100Pts, 0}}};

constexpr float kDangerRadius = 4.5f;  // debris nearer than this pushes the orb away
constexpr float kLookAhead = 6.0f;     // how far ahead of the orb the pointer goes

float scoreOf(float value, float distance) {
    return value / (distance + 2.0f);
}

}  // namespace

std::optional<Vec2> Autoplayer::pointer(const engine::World& world, Rendering& rendering) {
    Camera* camera = rendering.mainCamera();
    ObjectRef orbRef = world.find(tags::Player);
    if (!camera || !orbRef) return std::nullopt;
    const Vec3 orb = orbRef->transform().position();
    const bool shielded = world.exists(tags::Boost);

    // Keep the current target unless something clearly better appears.
    float bestScore = 0;
    ObjectRef best;
    for (const Appetite& appetite : kAppetites) {
        if (appetite.value <= 0) continue;
        for (const ObjectRef& candidate : world.findAll(appetite.tag)) {
            const float d = distance(candidate->transform().position(), orb);
            float score = scoreOf(appetite.value, d);
            if (candidate == target_) score *= 1.5f;
            if (score > bestScore) {
                bestScore = score;
                best = candidate;
            }
        }
    }
    target_ = best;

    Vec2 direction{0, 0};
    if (best) {
        const Vec3 toTarget = best->transform().position() - orb;
        if (glm::length(Vec2(toTarget)) > 1e-4f) direction = glm::normalize(Vec2(toTarget));
    }
    if (!shielded) {
        for (const ObjectRef& debris : world.findAll(tags::Debris)) {
            const Vec2 away = Vec2(orb - debris->transform().position());
            const float d = glm::length(away);
            if (d < kDangerRadius && d > 1e-4f)
                direction += away / d * ((kDangerRadius - d) / kDangerRadius) * 2.5f;
        }
    }
    if (glm::length(direction) < 1e-4f) return camera->worldToScreen(orb);
    const Vec2 aim = Vec2(orb) + glm::normalize(direction) * kLookAhead;
    return camera->worldToScreen(Vec3(aim, 0));
}

}  // namespace orbivore::app
