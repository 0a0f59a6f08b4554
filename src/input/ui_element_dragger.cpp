/*
 * Lets the pointer drag UI elements that carry the UIDrag tag. A press of "Fire" picks the
 * element, each frame while it is held moves its pivot to the pointer, and letting go ends the
 * drag. objectToDrag and objecttoDragImage carry the held element between frames.
 */
#include "input/ui_element_dragger.h"

#include "arena/catalogue.h"
#include "platform/input.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
constexpr std::string_view kFire = "Fire";
}

void UIElementDragger::describe(Schema<UIElementDragger>&) {}

void UIElementDragger::onFrame() {
    if (input().buttonDown(kFire)) {
        objectToDrag = GetDraggableTransformUnderMouse();
        if (SceneObject* element = objectToDrag.get()) {
            dragging = true;
            objecttoDragImage = element->componentRef<Image>();
            // While held, the image is no raycast target, so the pointer can reach what lies
            // beneath it; release() turns this back on.
            if (Image* image = objecttoDragImage.get()) image->raycastTarget = false;
        }
    }

    if (dragging) {
        SceneObject* element = objectToDrag.get();
        RectTransform* rect = element ? element->component<RectTransform>() : nullptr;
        if (!rect) {
            // Destroyed (or stripped of its rectangle) while held: nothing left to move.
            release();
            return;
        }
        rect->moveScreenPivotTo(input().pointerPosition());
    }

    // Checked after the move, so the element still follows the pointer in the frame of the
    // release.
    if (input().buttonUp(kFire) && dragging) release();
}

void UIElementDragger::release() {
    dragging = false;
    if (Image* image = objecttoDragImage.get()) image->raycastTarget = true;
}

ObjectRef UIElementDragger::GetObjectUnderMouse() {
    hitObjects = ui().raycast(input().pointerPosition());
    return hitObjects.empty() ? ObjectRef{} : hitObjects.front();
}

ObjectRef UIElementDragger::GetDraggableTransformUnderMouse() {
    ObjectRef under = GetObjectUnderMouse();
    // Only the front hit counts: an untagged element lying over a draggable one blocks the drag.
    return under && under->hasTag(tags::UIDrag) ? under : ObjectRef{};
}

}  // namespace orbivore
