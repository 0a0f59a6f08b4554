#pragma once
// Interface elements: what lies where on screen, which element is under a point (for the
// pointer's events and the drawing's hover alike), the pointer events (enter, exit, click,
// drag begin and end) that the pointer and the left mouse button cause each frame, and
// sliders dragged by the pointer.
//
// Design note. Interface components (rectangles, canvases, images, labels, buttons,
// sliders, pointer events) join the system as they are enabled and leave as they are
// disabled, held by handles and grouped by object; nothing here walks the world's
// components. An element is an object whose rectangle has joined. Elements are kept in
// creation order; their rectangles, canvases and state are resolved when asked, since
// objects move and canvases re-sort without telling anyone. Front-most means a higher
// canvas sort order, then made later: the order the elements are drawn in, reversed.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/interface/interface_element.h"
#include "platform/input.h"
#include "platform/widgets.h"

namespace orbivore::engine {

class World;

// Whether something drawn over every interface element (an ad) has the pointer.
enum class PointerCover { None, ByOverlay };

class InterfaceSystem final : public Interface {
public:
    explicit InterfaceSystem(World& world) : world_(world) {}

    std::vector<ObjectRef> raycast(Vec2 pixel) const override;
    // The object that gets the pointer's events at `pixel`: the front-most element there
    // that takes the pointer, or its nearest parent with a button, a slider or pointer
    // events. None when no element there takes the pointer.
    ObjectRef pointerTarget(Vec2 pixel) const;

    // Called by the interface components' enable and disable steps.
    template <class Part>
    void add(Part& part);
    template <class Part>
    void remove(Part& part);

    // Sends this frame's pointer events, from the pointer and the left mouse button, and
    // drags the slider the button went down on. Covered by an overlay, the pointer is over
    // no element: the hovered one hears it leave, and no press there reaches the interface.
    void update(const Input& input, PointerCover cover = PointerCover::None);
    // Clicks the active interface object of this name as the pointer would. False when
    // there is no such object.
    bool click(std::string_view objectName);

    // Every element, resolved as of now, in drawing order: canvas sort order, then
    // creation order. Valid until the next call.
    std::span<const InterfaceElement> elements();

    ObjectRef hovered() const { return hovered_; }
    ObjectRef pressed() const { return pressed_; }

private:
    // The interface components of one object that are active and enabled.
    struct Parts {
        ComponentRef<RectTransform> rect;
        ComponentRef<Canvas> canvas;
        ComponentRef<Image> image;
        ComponentRef<TextLabel> label;
        ComponentRef<Button> button;
        ComponentRef<Slider> slider;
        ComponentRef<PointerEvents> events;
    };
    struct Placed {
        ScreenRect rect;
        int canvasSortOrder;
    };

    const Parts* partsOf(const SceneObject& object) const;
    Parts& partsFor(const SceneObject& object);
    void forget(const SceneObject& object);
    // Where an element is drawn, or nothing when no canvas shows it.
    std::optional<Placed> place(const RectTransform& rect) const;
    static bool takesPointer(const Parts& parts);
    ObjectRef handlerFor(const SceneObject& hit) const;
    void dragSlider(Vec2 pointer);
    template <class Part>
    static ComponentRef<Part>& slot(Parts& parts);

    World& world_;
    std::unordered_map<std::uint64_t, Parts> parts_;  // by object id
    std::vector<ComponentRef<RectTransform>> rects_;  // the elements, in creation order
    std::vector<InterfaceElement> elements_;
    ObjectRef hovered_;
    ObjectRef pressed_;
    Vec2 pressedAt_{0, 0};
    bool dragging_ = false;
};

}  // namespace orbivore::engine
