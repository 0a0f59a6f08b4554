#pragma once
// Drags a strip sideways with the pointer: while the left button (or a finger) drags on
// this element, the strip's anchored x follows the pointer, keeping the offset it had when
// the drag began, so it moves with the finger without jumping (at the canvas's scale). Up
// and down are ignored. The element stays where it is, so a drag can start anywhere on it
// however far the strip went.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/widgets.h"

namespace orbivore {

class DragScroll : public Component {
public:
    ComponentRef<RectTransform> content;  // the strip to move

    static void describe(Schema<DragScroll>& schema);

    bool dragging() const { return dragging_; }

protected:
    void onPointerDragBegin() override;
    void onPointerDragEnd() override;
    void onFrame() override;
    void onDisable() override { dragging_ = false; }

private:
    bool dragging_ = false;
    float startX_ = 0;         // the strip's anchored x when the drag began
    float startPointerX_ = 0;  // and the pointer's x
};

}  // namespace orbivore
