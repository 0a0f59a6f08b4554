/*
 * Clamps the position of every object found by tag to the field's bounds. Both the bounds and the
 * objects are looked up again at each late frame step, so changes to either take effect without a
 * restart.
 */
#include "arena/field_fence.h"

#include <algorithm>
#include <optional>

#include "arena/play_field.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void FieldFence::describe(Schema<FieldFence>& schema) {
    schema.field("Grille", &FieldFence::Grille).field("Tag", &FieldFence::Tag);
}

void FieldFence::onStart() {
    if (Tag.empty())
        log().warning("FieldFence: Tag is not set, so nothing is kept in; set it to the rocks' tag.");
}

void FieldFence::onLateFrame() {
    const std::optional<Bounds> field = playFieldBounds(Grille);
    if (!field) {
        // The flag is never cleared, so the message is logged once per component, not every frame.
        if (!warnedAboutField_)
            log().warning(
                "FieldFence: the play field (Grille) is missing or has no sprite, so nothing is kept in; "
                "give Grille a sprite in the scene.");
        warnedAboutField_ = true;
        return;
    }
    for (const ObjectRef& kept : scene().findAll(Tag)) {
        Transform& place = kept->transform();
        const Vec3 at = place.position();
        const Vec3 inside{std::clamp(at.x, field->min.x, field->max.x),
                          std::clamp(at.y, field->min.y, field->max.y), at.z};
        // Writes only real changes: in a field from -10 to 10, x = 12 becomes 10, while z is kept.
        if (inside != at) place.setPosition(inside);
    }
}

}  // namespace orbivore
