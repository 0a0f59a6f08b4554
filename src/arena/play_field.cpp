/*
 * Turns an object reference into a sprite's world box, and a box into a random point.
 */
#include "arena/play_field.h"

#include "platform/scene_object.h"

namespace orbivore {

std::optional<Bounds> playFieldBounds(ObjectRef grille) {
    SceneObject* field = grille.get();
    // A missing object must return here, since the next line dereferences it.
    if (!field) return std::nullopt;
    const Sprite* sprite = field->component<Sprite>();
    if (!sprite) return std::nullopt;
    return sprite->bounds();
}

Vec3 randomPointIn(const Bounds& field, Random& random) {
    const float x = random.range(field.min.x, field.max.x);
    const float y = random.range(field.min.y, field.max.y);
    return {x, y, 0};
}

}  // namespace orbivore
