#include "app/battle_autoplay.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "arena/catalogue.h"
#include "battle/orbit.h"
#include "platform/physics.h"

namespace orbivore::app::battle_autoplay {

namespace {

constexpr float kEnemyMargin = 4.5f;       // clearance kept from enemies and shots
constexpr float kPlanetMargin = 3.0f;      // from a planet's place now and soon
constexpr float kMothershipMargin = 5.0f;  // from the mothership while it is deadly
constexpr float kPickupMargin = 3.5f;      // a pickup this near danger is worth less
// Where a sweeping planet will be: now and at these seconds ahead.
constexpr std::array<float, 5> kLookAheadSeconds{0, 0.3f, 0.6f, 0.9f, 1.2f};

float reachOf(const SceneObject& object) {
    const auto* collider = object.component<CircleCollider2D>();
    const Vec3 scale = glm::abs(object.transform().worldScale());
    return (collider ? collider->radius : 0.5f) * std::max(scale.x, scale.y);
}

// A planet on its orbit sweeps along x; where it will be `ahead` seconds from now.
Vec2 sweptPosition(const SceneObject& planet, float ahead) {
    const auto* orbit = planet.component<Orbit>();
    const SceneObject* center = orbit ? orbit->centerPoint.get() : nullptr;
    if (!center || ahead == 0) return Vec2(planet.transform().position());
    const float angle = orbit->timer + orbit->rotSpeed * ahead;
    const float x = std::cos(angle) * orbit->xSpread * (orbit->rotateClockwise ? -1.0f : 1.0f);
    return Vec2(center->transform().position()) + Vec2(x, orbit->yOffset);
}

// The gap between the orb's edge and the hazard's, or between a point and its edge.
float gapTo(Vec2 from, float fromReach, Vec2 hazard, float hazardReach) {
    return glm::length(from - hazard) - fromReach - hazardReach;
}

bool planetsHarmless(const engine::World& world, bool shielded) {
    return shielded || world.exists(tags::EnemiesFrozen);
}

}  // namespace

std::vector<Danger> dangersOf(const engine::World& world, bool shielded) {
    std::vector<Danger> dangers;
    if (!shielded) {
        world.forEachWithTag(tags::Enemy, [&](const SceneObject& enemy) {
            dangers.push_back({Vec2(enemy.transform().position()), reachOf(enemy), kEnemyMargin, 4.0f});
        });
    }
    if (!planetsHarmless(world, shielded)) {
        world.forEachWithTag(tags::Planet, [&](const SceneObject& planet) {
            for (float ahead : kLookAheadSeconds)
                dangers.push_back(
                    {sweptPosition(planet, ahead), reachOf(planet), kPlanetMargin, ahead == 0 ? 4.0f : 2.0f});
        });
    }
    if (!world.exists(tags::EnemiesFrozen)) {
        world.forEachWithTag(tags::Mothership, [&](const SceneObject& boss) {
            dangers.push_back({Vec2(boss.transform().position()), reachOf(boss), kMothershipMargin, 5.0f});
        });
    }
    return dangers;
}

float safetyOf(std::span<const Danger> dangers, Vec3 pickup) {
    float safety = 1;
    for (const Danger& danger : dangers) {
        const float gap = gapTo(Vec2(pickup), 0, danger.at, danger.reach);
        if (gap < kPickupMargin) safety *= std::max(gap, 0.0f) / kPickupMargin * 0.9f + 0.02f;
    }
    return safety;
}

ObjectRef finalTarget(const engine::World& world) {
    if (!world.exists(tags::EnemiesFrozen)) return {};
    return world.find(tags::Mothership);
}

Vec2 avoidance(std::span<const Danger> dangers, Vec3 orb, float orbRadius) {
    Vec2 push{0, 0};
    const Vec2 here(orb);
    for (const Danger& danger : dangers) {
        const float gap = gapTo(here, orbRadius, danger.at, danger.reach);
        if (gap >= danger.margin) continue;
        const Vec2 away = here - danger.at;
        const float length = glm::length(away);
        const Vec2 direction = length > 1e-4f ? away / length : Vec2(0, 1);
        push += direction * ((danger.margin - std::max(gap, 0.0f)) / danger.margin) * danger.weight;
    }
    return push;
}

}  // namespace orbivore::app::battle_autoplay
