#include "app/autoplay.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string_view>

#include "app/battle_autoplay.h"
#include "arena/catalogue.h"
#include "modes/arcade_eat.h"
#include "platform/physics.h"

namespace orbivore::app {

namespace {

// What each pickup is worth to the autoplayer. Plain food only makes the orb grow.
constexpr std::array<Appetite, 7> kAppetites{{{tags::Food2, 10},
                                              {tags::Food3, 14},
                                              {tags::Food4, 30},
                                              {tags::Food5, 30},
                                              {tags::SuperOrb, 18},
                                              {tags::Plus100Pts, 0},
                                              {tags::Orange, 25}}};

// The end-of-round ad offer's button that declines it.
constexpr std::string_view kDeclineOfferButton = "NoThanksButton";

constexpr float kDangerRadius = 4.5f;  // debris nearer than this pushes the orb away
constexpr float kLookAhead = 6.0f;     // how far ahead of the orb the pointer goes

constexpr float kKeptTargetBonus = 1.5f;  // the current target's score is raised by this

float scoreOf(float value, float distance) {
    return value / (distance + 2.0f);
}

// The squared distance beyond which a pickup worth `value` cannot score above `bestScore`:
// its score is at most value * kKeptTargetBonus / (distance + 2), and the dangers only
// lower it. The reach is padded well past any rounding of the score, so a pickup passed by
// it could not have won; below 0, none can.
float squaredReachToBeat(float value, float bestScore) {
    if (bestScore <= 0) return std::numeric_limits<float>::infinity();
    const double reach = double{value} * kKeptTargetBonus / bestScore - 2;
    if (reach < -0.05) return -1;
    const double padded = std::max(reach, 0.0) * 1.001 + 0.05;
    return static_cast<float>(padded * padded);
}

// Adds a push away from every active object with `tag` nearer than `radius`, the stronger
// the nearer.
void pushAwayFrom(const engine::World& world, std::string_view tag, Vec3 orb, float radius, Vec2& direction) {
    world.forEachWithTag(tag, [&](const SceneObject& hazard) {
        const Vec2 away = Vec2(orb - hazard.transform().position());
        const float d = glm::length(away);
        if (d < radius && d > 1e-4f) direction += away / d * ((radius - d) / radius) * 2.5f;
    });
}

// The orb's reach: its collider's radius at its scale.
float reachOf(const SceneObject& orb, const CircleCollider2D* collider) {
    return (collider ? collider->radius : 0.5f) * orb.transform().localScale().x;
}

// The pointer a look-ahead along `direction` from the orb, or on the orb when there is none.
Vec2 pointAlong(const Camera& camera, Vec3 orb, Vec2 direction) {
    if (glm::length(direction) < 1e-4f) return camera.worldToScreen(orb);
    const Vec2 aim = Vec2(orb) + glm::normalize(direction) * kLookAhead;
    return camera.worldToScreen(Vec3(aim, 0));
}

}  // namespace

ObjectRef Autoplayer::chooseTarget(const engine::World& world, Vec3 orb, std::span<const Appetite> appetites,
                                   std::span<const battle_autoplay::Danger> dangers) {
    // Keep the current target unless something clearly better appears. Some 70 pickups a
    // frame in the Timer round: each is looked at where the tag index holds it.
    float bestScore = 0;
    const SceneObject* best = nullptr;
    const SceneObject* current = target_.get();
    for (const Appetite& appetite : appetites) {
        if (appetite.value <= 0) continue;
        float reachToBeat = squaredReachToBeat(appetite.value, bestScore);
        world.forEachWithTag(appetite.tag, [&](const SceneObject& candidate) {
            const Vec3 at = candidate.transform().position();
            // Most pickups lie too far to win: they are passed without the root and the
            // division of their score.
            const Vec3 offset = at - orb;
            if (glm::dot(offset, offset) > reachToBeat) return;
            float score = scoreOf(appetite.value, distance(at, orb));
            if (&candidate == current) score *= kKeptTargetBonus;
            // Far from every danger (or with none) the safety is 1, which changes nothing.
            if (!dangers.empty()) score *= battle_autoplay::safetyOf(dangers, at);
            if (score > bestScore) {
                bestScore = score;
                best = &candidate;
                reachToBeat = squaredReachToBeat(appetite.value, bestScore);
            }
        });
    }
    ObjectRef chosen = best ? best->ref() : ObjectRef{};
    if (ObjectRef mothership = battle_autoplay::finalTarget(world)) chosen = mothership;
    target_ = chosen;
    return chosen;
}

const Autoplayer::OrbParts& Autoplayer::partsOf(const ObjectRef& orb) {
    // Components are only ever added to a living object, so the answers hold while their
    // number stays; the orb's own components ask it for other kinds every frame.
    if (orbParts_.orb != orb || orbParts_.components != orb->components().size()) {
        orbParts_.orb = orb;
        orbParts_.components = orb->components().size();
        orbParts_.relax = orb->component<arcadeeat>() != nullptr;
        orbParts_.collider = orb->componentRef<CircleCollider2D>();
    }
    return orbParts_;
}

std::optional<Vec2> Autoplayer::pointer(const engine::World& world, Rendering& rendering) {
    Camera* camera = rendering.mainCamera();
    ObjectRef orbRef = world.find(tags::Player);
    if (!camera || !orbRef) return std::nullopt;
    const Vec3 orb = orbRef->transform().position();
    const OrbParts& parts = partsOf(orbRef);
    if (parts.relax) return relaxPointer(world, *camera, orb);
    const bool shielded = world.exists(tags::Boost);
    const std::vector<battle_autoplay::Danger> dangers = battle_autoplay::dangersOf(world, shielded);

    const ObjectRef best = chooseTarget(world, orb, kAppetites, dangers);
    Vec2 direction{0, 0};
    if (best) {
        const Vec3 toTarget = best->transform().position() - orb;
        if (glm::length(Vec2(toTarget)) > 1e-4f) direction = glm::normalize(Vec2(toTarget));
    }
    if (!shielded) pushAwayFrom(world, tags::Debris, orb, kDangerRadius, direction);
    direction += battle_autoplay::avoidance(dangers, orb, reachOf(*orbRef, parts.collider.get()));
    return pointAlong(*camera, orb, direction);
}

std::optional<std::string> Autoplayer::click(const engine::World& world) const {
    if (world.exists(tags::InterTimer) && world.findByName(kDeclineOfferButton))
        return std::string(kDeclineOfferButton);
    return std::nullopt;
}

// --- The Relax round: clear the field by ramming rocks while boosted ---

namespace {

// Shielded, the rocks are the goal; unshielded, the next boost is, with point food on the way.
constexpr std::array<Appetite, 2> kRelaxShieldedAppetites{{{tags::Debris, 40}, {tags::Food2, 2}}};
constexpr std::array<Appetite, 2> kRelaxUnshieldedAppetites{{{tags::Food3, 30}, {tags::Food2, 6}}};
constexpr float kTrapRadius = 3.0f;  // the score trap is never worth touching

}  // namespace

Vec2 Autoplayer::relaxPointer(const engine::World& world, const Camera& camera, Vec3 orb) {
    const bool shielded = world.exists(tags::Boost);
    const ObjectRef best = chooseTarget(world, orb,
                                        shielded ? std::span<const Appetite>(kRelaxShieldedAppetites)
                                                 : std::span<const Appetite>(kRelaxUnshieldedAppetites),
                                        battle_autoplay::dangersOf(world, shielded));
    Vec2 direction{0, 0};
    if (best) {
        const Vec3 toTarget = best->transform().position() - orb;
        if (glm::length(Vec2(toTarget)) > 1e-4f) direction = glm::normalize(Vec2(toTarget));
    }
    if (!shielded) pushAwayFrom(world, tags::Debris, orb, kDangerRadius, direction);
    pushAwayFrom(world, tags::Food6Bleu, orb, kTrapRadius, direction);
    return pointAlong(camera, orb, direction);
}

}  // namespace orbivore::app
