/*
 * Converts an element's screen rectangle into a world position and a uniform scale through the
 * main camera, each frame. The start step settles which element to follow.
 */
#include "presentation/follow_interface_element.h"

#include <cmath>

#include "platform/log.h"
#include "platform/render.h"
#include "platform/schema.h"

namespace orbivore {

void FollowInterfaceElement::describe(Schema<FollowInterfaceElement>& schema) {
    schema.field("element", &FollowInterfaceElement::element).field("size", &FollowInterfaceElement::size);
}

void FollowInterfaceElement::onStart() {
    // Starts at this object itself and climbs until a rectangle is found; an element set in the
    // scene skips the loop.
    for (const Transform* t = &transform(); t && !element; t = t->parent())
        element = t->object().componentRef<RectTransform>();
    if (!element)
        log().warning("FollowInterfaceElement on \"" + object().name() +
                      "\" has no interface element to follow; set `element` or put it under one.");
}

void FollowInterfaceElement::onFrame() {
    const RectTransform* rect = element.get();
    const Camera* camera = rendering().mainCamera();
    if (!rect || !camera) return;
    const ScreenRect box = rect->screenRect();
    const Vec3 middle = camera->screenToWorld((box.min + box.max) * 0.5f, transform().position().z);
    // World distance between the element's bottom and top edges: edges at y 1 and 3 give 2, so
    // size 0.5 makes the local scale 1.
    const float across = camera->screenToWorld({0, box.max.y}).y - camera->screenToWorld({0, box.min.y}).y;
    const float local = across * size;
    // Set before the early return below, so the size stays current even while the position cannot
    // be set.
    transform().setLocalScale({local, local, local});
    // Above a copy at scale 0 (before its scale animation) no position maps back into it, and
    // nothing of it shows anyway.
    if (const Transform* parent = transform().parent()) {
        const Vec3 scale = parent->worldScale();
        if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f || std::abs(scale.z) < 1e-6f) return;
    }
    transform().setPosition(middle);
}

}  // namespace orbivore
