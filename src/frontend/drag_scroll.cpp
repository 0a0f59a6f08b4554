#include "frontend/drag_scroll.h"

#include "platform/input.h"
#include "platform/schema.h"

namespace orbivore {

void DragScroll::describe(Schema<DragScroll>& schema) {
    schema.field("content", &DragScroll::content);
}

void DragScroll::onPointerDragBegin() {
    RectTransform* strip = content.get();
    if (!strip) return;
    dragging_ = true;
    startX_ = strip->anchoredPosition.x;
    startPointerX_ = input().pointerPosition().x;
}

void DragScroll::onPointerDragEnd() {
    dragging_ = false;
}

void DragScroll::onFrame() {
    if (!dragging_) return;
    RectTransform* strip = content.get();
    // A release the interface did not report (the element was hidden meanwhile) ends it too.
    if (!strip || !input().key(keys::Mouse0)) {
        dragging_ = false;
        return;
    }
    // The pointer moves in pixels, the strip in its canvas's layout units.
    strip->anchoredPosition.x =
        startX_ + (input().pointerPosition().x - startPointerX_) / strip->pixelsPerUnit();
}

}  // namespace orbivore
