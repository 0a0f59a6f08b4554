/*
 * Finds, follows and catches the orb on behalf of the components that hunt it. Nothing is
 * remembered here: the target, the warning flag and the speed belong to the caller and are changed
 * through references, so a pursuer has to pass its own same ones each time. The transform from
 * orbToChase may be null and must be checked before its position goes to stepToward.
 */
#include "battle/pursuit.h"

#include <string>

#include "arena/catalogue.h"
#include "battle/game_over.h"
#include "platform/log.h"

namespace orbivore {

Transform* orbToChase(Component& pursuer, std::string_view pursuerName, ObjectRef& target, bool& warned) {
    if (!target) target = pursuer.scene().find(tags::Player);
    if (SceneObject* orb = target.get()) return &orb->transform();
    if (!warned) {
        warned = true;
        pursuer.log().warning(
            std::string(pursuerName) + " on \"" + pursuer.object().name() +
            "\": no object is tagged \"player\", so it stands still; give the orb that tag.");
    }
    return nullptr;
}

void stepToward(Transform& pursuer, Vec3 to, float maxStep) {
    const Vec3 from = pursuer.position();
    // From (0, 0) toward (3, 4) with `maxStep` 1 this gives (0.6, 0.8).
    const Vec2 next = moveToward(Vec2(from), Vec2(to), maxStep);
    pursuer.setPosition({next, 0});
}

void hideGameOverUnlessLost(const Scene& scene, const ObjectRef& gameOverImage,
                            const ObjectRef& freezePlayer) {
    if (scene.exists(tags::FreezeGame)) return;
    gameOverImage.setActive(false);
    freezePlayer.setActive(false);
}

void endRoundAtOrb(Component& pursuer, float& speed, const ObjectRef& freezePlayer,
                   const ObjectRef& gameOverImage) {
    constexpr double kGameOverDelay = 0.4;
    // Tested before anything changes, so a won battle leaves speed and images alone.
    if (battleWon(pursuer.scene())) return;
    speed = 0;
    pursuer.startSequence(freezeWithGameOver(pursuer.time(), pursuer.scene(), gameOverImage, kGameOverDelay));
    freezePlayer.setActive(true);
}

void swallowFood(SceneObject& other) {
    if (other.hasTag(tags::Food) || other.hasTag(tags::Food2) || other.hasTag(tags::Food3))
        other.setActive(false);
}

}  // namespace orbivore
