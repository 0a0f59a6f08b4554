#pragma once
// Interface elements: what lies where on screen, which element is under a point (for the
// pointer's events and the drawing's hover alike), the pointer events (enter, exit, click,
// drag begin and end) that the pointer and the left mouse button cause each frame, sliders
// dragged by the pointer, and the keyboard's way in: key shortcuts and the keyboard focus.
//
// Design note. Interface components (rectangles, canvases, images, labels, buttons,
// sliders, pointer events) join the system as they are enabled and leave as they are
// disabled, held by handles and grouped by object; nothing here walks the world's
// components. An element is an object whose rectangle has joined. Elements are kept in
// creation order; their rectangles, canvases and state are resolved when asked, since
// objects move and canvases re-sort without telling anyone. Front-most means a higher
// canvas sort order, then made later: the order the elements are drawn in, reversed.
//
// The keyboard. The front-most open focus panel is the keyboard's scope: the keyboard focus
// moves among its active and enabled sliders and interactable buttons, and only its key
// shortcuts answer; with no panel open there is no focus (the keys are the game's, or steer
// the pointer) and every shortcut answers. A menu screen makes its buttons a panel; a play
// scene, its pause panel and end-of-round menu. The focus shows nowhere until a direction
// key or Tab is pressed (engine/input/navigation_keys.h), and the first such press puts it
// on the scope's first focus (the panel's firstFocus, or its first element in reading
// order); from then on, while the keyboard is in use, a scope always has its focus shown: a
// panel that opens takes it to its own first focus, and a panel that closes gives back the
// element focused in the panel behind it. The mouse moving puts the focus away again.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/input/navigation_keys.h"
#include "engine/interface/focus_order.h"
#include "engine/interface/interface_element.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/widgets.h"

namespace orbivore::engine {

class World;

// Whether something drawn over every interface element (an ad) has the pointer.
enum class PointerCover { None, ByOverlay };

class InterfaceSystem final : public Interface {
public:
    // `rendering` gives the screen's size, which canvases scale their layouts to.
    InterfaceSystem(World& world, const Rendering& rendering) : world_(world), rendering_(rendering) {}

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

    enum class PointerOwner { Mouse, Keys };
    // Sends this frame's pointer events, from the pointer and the left mouse button, and
    // drags the slider the button went down on. A pointer the steering keys placed
    // (PointerOwner::Keys) is where the orb flies, not a cursor: nothing lies under it.
    // Covered by an overlay, the pointer is over no element either: the hovered one hears it
    // leave, and no press there reaches the interface.
    void update(const Input& input, PointerOwner owner = PointerOwner::Mouse,
                PointerCover cover = PointerCover::None);
    // Clicks the active interface object of this name as the pointer would. False when
    // there is no such object.
    bool click(std::string_view objectName);

    struct NavigationFrame {
        float unscaledDeltaTime = 0;  // counts a held direction key's repeat
        bool pointerMoved = false;    // the mouse moved the pointer this frame
    };
    // This frame's key shortcuts, then the keyboard focus: moved by the direction keys (with
    // a repeat while one is held) and Tab, a focused slider stepped by left and right, a
    // focused button pressed by the confirm keys.
    void navigate(const Input& input, const NavigationFrame& frame);
    // True while a focus panel is active and enabled: then the steering keys move the focus.
    bool focusPanelOpen() const { return !panels_.empty(); }

    // Every element, resolved as of now, in drawing order: canvas sort order, then
    // creation order. Valid until the next call.
    std::span<const InterfaceElement> elements();

    // Pixels per layout unit where this transform lies: the scale of the nearest enabled
    // canvas on it or above it, 1 outside any canvas.
    float scaleAt(const Transform& transform) const;
    // Where the rectangle lies on screen, in pixels: the whole chain of parent rectangles
    // laid out in the units of its canvas, then scaled to pixels once.
    ScreenRect screenRectOf(const RectTransform& rect) const;
    // The object's RectTransform, found without searching its components: the one that
    // joined, for an active object; for an inactive one (laid out by game code) its first.
    const RectTransform* rectTransformOf(const SceneObject& object) const;

    ObjectRef hovered() const { return hovered_; }
    ObjectRef pressed() const { return pressed_; }
    // The element with the keyboard focus, or none.
    ObjectRef focused() const { return focused_; }
    // The object of the front-most open focus panel, or none.
    ObjectRef focusPanel() const;

protected:
    // A pass over the elements (the pointer test, the draw view, the focus) is a reading too.
    void beginLayoutReading() const override;
    void endLayoutReading() const override;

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
        ComponentRef<KeyShortcut> shortcut;
        ComponentRef<FocusPanel> panel;
    };
    struct Placed {
        ScreenRect rect;
        int canvasSortOrder;
        float scale;
    };

    const Parts* partsOf(const SceneObject& object) const;
    // The nearest enabled canvas on this transform or above it, or null.
    const Canvas* canvasAt(const Transform& transform) const;
    Parts& partsFor(const SceneObject& object);
    void forget(const SceneObject& object);
    // Where an element is drawn, or nothing when no canvas shows it.
    std::optional<Placed> place(const RectTransform& rect) const;
    // Where the rectangle lies in layout units on a screen `screen` of them wide and high.
    ScreenRect layoutUnits(const RectTransform& rect, Vec2 screen) const;
    struct LaidOut {
        std::uint32_t reading = 0;
        Vec2 screen{0, 0};
        ScreenRect units;
    };
    static bool takesPointer(const Parts& parts);
    ObjectRef handlerFor(const SceneObject& hit) const;
    void dragSlider(Vec2 pointer);
    template <class Part>
    static ComponentRef<Part>& slot(Parts& parts);

    // Front-most first means a greater key: canvas sort order, then creation order.
    std::pair<int, std::uint32_t> frontness(const Component& part) const;
    static bool within(const SceneObject& object, const ObjectRef& panel);
    // The elements the focus may take in `panel` (none: anywhere), in reading order.
    std::vector<FocusCandidate> focusCandidates(const ObjectRef& panel) const;
    bool pressShortcut(const Input& input, const ObjectRef& panel);
    void enterScope(const ObjectRef& panel);
    // The direction of this frame's press, or of a held key's repeat.
    Direction directionStep(const Input& input, float unscaledDeltaTime);
    void moveFocus(const Input& input, std::span<const FocusCandidate> candidates, Direction direction);
    static void stepSlider(Slider& slider, float sign);

    World& world_;
    const Rendering& rendering_;
    // By object slot (the handle table's index), for the generation that holds them: the
    // layout and the pointer look parts up for every element and its parents each frame.
    struct SlotParts {
        std::uint32_t generation = 0;  // 0: no parts
        Parts parts;
    };
    std::vector<SlotParts> parts_;
    // The layouts of the open reading, by object slot.
    mutable std::vector<LaidOut> laidOut_;
    mutable std::uint32_t reading_ = 0;
    mutable int openReadings_ = 0;
    std::vector<ComponentRef<RectTransform>> rects_;  // the elements, in creation order
    std::vector<InterfaceElement> elements_;
    ObjectRef hovered_;
    ObjectRef pressed_;
    Vec2 pressedAt_{0, 0};
    bool dragging_ = false;

    std::vector<ComponentRef<KeyShortcut>> shortcuts_;
    std::vector<ComponentRef<FocusPanel>> panels_;
    ObjectRef focused_;
    bool keyboardInUse_ = false;
    ObjectRef scope_;  // the panel the focus was last in; none for the whole screen
    // The focus each panel behind had when one opened over it, to give it back.
    std::vector<std::pair<ObjectRef, ObjectRef>> focusBehind_;
    Direction lastStick_ = Direction::None;
    Direction repeating_ = Direction::None;
    float heldFor_ = 0;
};

}  // namespace orbivore::engine
