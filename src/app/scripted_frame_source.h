#pragma once
// Frames at a fixed frame rate, with the input of a script.

#include <cstdint>
#include <optional>

#include "app/frame_source.h"
#include "app/input_script.h"

namespace orbivore::app {

class ScriptedFrameSource final : public FrameSource {
public:
    // Gives `frameLimit` frames of 1 / framesPerSecond seconds each, or frames without end
    // when there is no limit (the run then stops when the game quits). Events of the script
    // beyond the limit are never given.
    ScriptedFrameSource(double framesPerSecond, InputScript script, std::optional<std::uint64_t> frameLimit);

    std::optional<Frame> next() override;

    std::uint64_t framesGiven() const { return frame_; }

private:
    float deltaTime_;
    InputScript script_;
    std::optional<std::uint64_t> frameLimit_;
    std::size_t nextEvent_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace orbivore::app
