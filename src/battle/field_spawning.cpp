/*
 * Holds the two steps of a spawner's beat: asking whether the round still allows a copy, then
 * placing one if there is a field to hold it.
 */
#include "battle/field_spawning.h"

#include "arena/catalogue.h"
#include "arena/play_field.h"

namespace orbivore {

bool spawningSilenced(const Scene& scene) {
    return scene.exists(tags::TimesUp) || scene.exists(tags::FreezeGame);
}

bool spawnInPlayField(Scene& scene, Random& random, const TemplateRef& objectTemplate, ObjectRef grille) {
    const std::optional<Bounds> field = playFieldBounds(grille);
    if (!field) return false;
    scene.spawn(objectTemplate, randomPointIn(*field, random), identityRotation());
    return true;
}

}  // namespace orbivore
