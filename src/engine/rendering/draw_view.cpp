/*
 * Gathers what the rendering, interface, input and ad systems currently hold into one view. The
 * size and time are read live instead, so they need no refresh().
 */
#include "engine/rendering/draw_view.h"

#include "engine/input/key_steering.h"
#include "engine/interface/interface_system.h"
#include "engine/online/ad_provider.h"
#include "engine/rendering/rendering_system.h"

namespace orbivore::engine {

void DrawView::refresh() {
    camera_ = rendering_.mainCamera();
    renderers_ = rendering_.renderers();
    lights_ = rendering_.lights();
    elements_ = ui_.elements();
    camera3D_ = rendering_.mainCamera3D();
    meshes_ = rendering_.meshes();
    // Cleared first, so that an old position does not linger once the keys stop steering.
    steeredPointer_.reset();
    if (steering_.steersPointer() && !ui_.focusPanelOpen()) steeredPointer_ = input_.pointerPosition();
    adOverlays_ = ads_.overlays();
}

Vec2 DrawView::screenSize() const {
    return rendering_.screenSize();
}

double DrawView::time() const {
    return clock_.time();
}

}  // namespace orbivore::engine
