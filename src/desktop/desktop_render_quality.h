#pragma once
// The quality settings as the desktop applies them, at once: the orb's texture resolution and
// the effects in the drawing, vsync and fullscreen in the window. The desktop must outlive
// the engine that owns this (the runner makes the desktop first).

#include "desktop/desktop.h"
#include "platform/render_quality.h"

namespace orbivore::desktop {

class DesktopRenderQuality final : public RenderQualityControl {
public:
    explicit DesktopRenderQuality(Desktop& desktop) : desktop_(desktop) {}

    void apply(const RenderQuality& quality) override;
    // As applied, but for fullscreen, which is the window's own (F11 switches it too).
    RenderQuality current() const override;

private:
    Desktop& desktop_;
    RenderQuality applied_;
};

}  // namespace orbivore::desktop
