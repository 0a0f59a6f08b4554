#include "desktop/desktop_render_quality.h"

namespace orbivore::desktop {

void DesktopRenderQuality::apply(const RenderQuality& quality) {
    desktop_.renderer().setOrbDetail(quality.orbDetail);
    desktop_.renderer().setEffects(quality.effects);
    DesktopWindow& window = desktop_.window();
    if (window.fullscreen() != quality.fullscreen) window.setFullscreen(quality.fullscreen);
    // Only a change goes to the renderer: a software renderer has no vsync of its own, and
    // SDL would start pacing its presents by the clock instead. The window loop holds the
    // frame rate to the display's either way.
    if (window.vsyncRequested() != quality.vsync) window.setVsync(quality.vsync);
    applied_ = quality;
}

RenderQuality DesktopRenderQuality::current() const {
    RenderQuality quality = applied_;
    quality.fullscreen = desktop_.window().fullscreen();
    return quality;
}

}  // namespace orbivore::desktop
