#pragma once
// A frame source that lets the autoplayer steer: it takes each frame from the source it
// wraps, replaces the pointer with where the autoplayer points and adds its click.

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
        if (std::optional<std::string> click = player_.click(world_)) frame->input.clicks.push_back(*click);
        return frame;
    }

private:
    std::unique_ptr<FrameSource> inner_;
    const engine::World& world_;
    Rendering& rendering_;
    Autoplayer player_;
};

}  // namespace orbivore::app
