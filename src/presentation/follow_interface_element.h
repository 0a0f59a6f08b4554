#pragma once
// Keeps a world object over an interface element: every frame step it moves the object to
// the middle of the element's rectangle and makes it as many world units across as the
// element is tall (times `size`). Scales of the objects above it still apply on top, so an
// element grown by a scale animation grows the object with it. The skin shop shows its orbs
// this way: the carousel's copies are interface elements, the orbs that dress them live in
// the world, drawn by the orb shader with their light.
//
// Put it before the renderer's components on its object: the Orb then tells its shader
// where the orb is after it has moved, in the same frame.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/widgets.h"

namespace orbivore {

class FollowInterfaceElement : public Component {
public:
    ComponentRef<RectTransform> element;  // left unset: the nearest rectangle on this object or above it
    float size = 1;                       // across, as a share of the element's height

    static void describe(Schema<FollowInterfaceElement>& schema);

protected:
    void onStart() override;
    void onFrame() override;
};

}  // namespace orbivore
