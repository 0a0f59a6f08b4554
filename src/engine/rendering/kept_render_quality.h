#pragma once
// The quality settings where nothing is drawn: each one applied is kept, so that a test or a
// tool can see what the game asked for, and the last is the one in effect.

#include <vector>

#include "platform/render_quality.h"

namespace orbivore::engine {

class KeptRenderQuality final : public RenderQualityControl {
public:
    void apply(const RenderQuality& quality) override {
        current_ = quality;
        applied_.push_back(quality);
    }
    RenderQuality current() const override { return current_; }

    // Every setting applied, the first first.
    const std::vector<RenderQuality>& applied() const { return applied_; }

private:
    RenderQuality current_;
    std::vector<RenderQuality> applied_;
};

}  // namespace orbivore::engine
