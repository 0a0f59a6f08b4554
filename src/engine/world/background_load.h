#pragma once
// A scene loading in the background, as the world keeps it.

#include <cstdint>
#include <string>

#include "engine/world/world.h"

namespace orbivore::engine {

class World::PendingBackgroundLoad final : public BackgroundLoad {
public:
    PendingBackgroundLoad(std::string scene, std::uint64_t frame)
        : sceneName(std::move(scene)), askedInFrame(frame) {}
    void setAllowActivation(bool allow) override { allow_ = allow; }
    bool allowActivation() const override { return allow_; }
    bool isDone() const override { return done; }

    std::string sceneName;
    std::uint64_t askedInFrame;
    bool done = false;
    bool finished = false;  // activated, or dropped for another load

private:
    bool allow_ = true;
};

}  // namespace orbivore::engine
