#pragma once
// A frame source that lets the autoplayer steer: it takes each frame from the source it
// wraps and replaces the pointer with where the autoplayer points.

#include <memory>

#include "app/autoplay.h"
#include "app/frame_source.h"

namespace orbivore::app {

class AutoplayFrameSource final : public FrameSource {
public:
    AutoplayFrameSource(std::unique_ptr<FrameSource> inner, const engine::World& world, Rendering& rendering)
        : inner_(std::move(inner)), world_(world), rendering_(rendering) {}

    std::optional<Frame> next() override {
        std::optional<Frame> frame = inner_->next();
        if (!frame) return frame;
        if (std::optional<Vec2> pointer = player_.pointer(world_, rendering_))
            frame->input.pointer = *pointer;
        return frame;
    }

private:
    std::unique_ptr<FrameSource> inner_;
    const engine::World& world_;
    Rendering& rendering_;
    Autoplayer player_;
};

}  // namespace orbivore::app
