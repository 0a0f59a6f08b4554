#pragma once
// Lets the player pick up an interface element tagged "UIDrag" and move it: press "Fire"
// over it, move the pointer, release. The element's pivot follows the pointer; while it is
// held its image stops taking the pointer, so what lies under it can be found. One
// component serves every draggable element of the scene, one at a time.
//
// An element without an image is dragged all the same (there is no image to switch), and
// one destroyed while held simply ends the drag.

#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"
#include "platform/widgets.h"

namespace orbivore {

class UIElementDragger : public Component {
public:
    bool dragging = false;
    ObjectRef objectToDrag;                 // the element picked up at the last press, or none
    ComponentRef<Image> objecttoDragImage;  // that element's image, or none
    std::vector<ObjectRef> hitObjects;      // every pointer query's hits, front-most first

    static void describe(Schema<UIElementDragger>& schema);

protected:
    void onFrame() override;

private:
    ObjectRef GetObjectUnderMouse();
    ObjectRef GetDraggableTransformUnderMouse();
    void release();
};

}  // namespace orbivore
