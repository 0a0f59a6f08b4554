#pragma once
// Interface elements: the pointer ray-cast and the pointer events (enter, exit, click,
// drag begin and end) that the pointer and the left mouse button cause each frame, and
// sliders moved by the held button.

#include <string_view>

#include "platform/input.h"
#include "platform/widgets.h"

namespace orbivore::engine {

class World;

class InterfaceSystem final : public Interface {
public:
    explicit InterfaceSystem(World& world) : world_(world) {}

    std::vector<ObjectRef> raycast(Vec2 pixel) const override;

    // Interface rectangles join while active and enabled, so the pointer is tested against
    // them only, not against every component.
    void add(RectTransform& rect);
    void remove(RectTransform& rect);

    // Sends this frame's pointer events, from the pointer and the left mouse button.
    void update(const Input& input);
    // Clicks the active interface object of this name as the pointer would. False when
    // there is no such object.
    bool click(std::string_view objectName);

private:
    SceneObject* handlerFor(SceneObject* hit) const;

    World& world_;
    std::vector<RectTransform*> rects_;
    std::uint64_t nextDrawOrder_ = 1;
    ObjectRef hovered_;
    ObjectRef pressed_;
    Vec2 pressedAt_{0, 0};
    bool dragging_ = false;
};

}  // namespace orbivore::engine
