#pragma once
// Interface widgets: canvases in screen space, anchored rectangles, text labels, images,
// buttons, sliders and pointer events, plus the pointer ray-cast against interface elements;
// and the keyboard's way in: key shortcuts and focus panels.
//
// Screen units are pixels with the origin at the bottom-left corner. A rectangle sits in
// its parent rectangle by its anchors, its anchored position (offset of its pivot from the
// anchor point) and its size. The parent rectangle is the nearest ancestor's, or the screen.
// The object's local position (x, y) moves the rectangle by as many units, and so do the
// local positions of any objects between it and that ancestor: an element follows its
// object, and its object's parents, as they move. Rotation, scale and z play no part.
//
// Layout units are pixels, unless the element's canvas has a reference size: then the
// layout is made for a screen of that size and every length of it (sizes, offsets, object
// positions, font sizes) is scaled by the canvas's scale factor, so the layout fits any
// screen as it fits the reference one.
//
// An interface element is an active object with an enabled RectTransform and an active and
// enabled Canvas on itself or an ancestor (the nearest such canvas is the one it is drawn
// in). It is drawn, and takes the pointer, as its enabled image, label, button and slider
// say.

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/handler_binding.h"
#include "platform/input.h"
#include "platform/math.h"

namespace orbivore {

struct ScreenRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 size{100, 100};

    // The rectangle on screen in pixels, following the parent rectangles, the objects'
    // positions, the screen size and the scale of the element's canvas.
    ScreenRect screenRect() const;
    // Where the pivot lies on screen: the element's place, as the pointer sees it.
    Vec2 screenPivot() const;
    // Moves the element (through its object's local position) so that its pivot lies on this
    // screen point; its children follow.
    void moveScreenPivotTo(Vec2 pixel);
    // Pixels per layout unit: the scale of the element's canvas (1 without a reference size).
    // A pointer's move of d pixels is a move of d / pixelsPerUnit() in the layout.
    float pixelsPerUnit() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

// A screen-space layer of interface elements, drawn over the world in `sortOrder` (higher on
// top); within a canvas, elements made later lie in front.
class Canvas : public Component {
public:
    int sortOrder = 0;
    // The screen size the layout is made for. The layout is scaled by the largest factor at
    // which that screen fits the real one (the smaller of the width and height ratios), so a
    // small window shrinks it and a large one grows it. [0, 0]: a layout unit is a pixel.
    Vec2 referenceSize{0, 0};

    // Pixels per layout unit on a screen of this size.
    float scaleFor(Vec2 screenSize) const;

protected:
    void onEnable() override;
    void onDisable() override;
};

enum class TextAlign { Left, Center, Right };

class TextLabel : public Component {
public:
    std::string text;
    Color32 color{255, 255, 255, 255};
    float fontSize = 24;
    TextAlign align = TextAlign::Center;

protected:
    void onEnable() override;
    void onDisable() override;
};

// Fills its element's rectangle with `color`, or with the picture tinted by it.
class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    PictureRef picture;  // none draws a plain rectangle
    bool raycastTarget = true;

protected:
    void onEnable() override;
    void onDisable() override;
};

class Button : public Component {
public:
    bool interactable = true;
    std::vector<HandlerBinding> onClick;
    // Presses the button as a pointer click would: nothing happens when not interactable.
    void click();

protected:
    void onEnable() override;
    void onDisable() override;
    void onPointerClick() override { click(); }
};

// A value in a range, set by dragging along its element's rectangle from left (minValue) to
// right (maxValue): pressing on it and moving the pointer sets the value under the pointer.
// With the keyboard focus on it, the left and right keys move it by `step` (0: a tenth of
// the range).
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float step = 0;
    std::vector<HandlerBinding> onValueChanged;

    float value() const { return value_; }
    // Stores the value clamped to the range and calls the value-change bindings.
    void setValue(float value);
    // Where the value lies in the range: 0 at minValue, 1 at maxValue.
    float fraction() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float value_ = 0;
};

// Pointer events of an interface element, bound in the scene file.
class PointerEvents : public Component {
public:
    std::vector<HandlerBinding> enter;
    std::vector<HandlerBinding> exit;
    std::vector<HandlerBinding> click;
    std::vector<HandlerBinding> dragBegin;
    std::vector<HandlerBinding> dragEnd;

protected:
    void onEnable() override;
    void onDisable() override;
    void onPointerEnter() override;
    void onPointerExit() override;
    void onPointerClick() override;
    void onPointerDragBegin() override;
    void onPointerDragEnd() override;
};

// Keys that press the Button on the same object, as a click on it would (its pointer click
// reaches every component of the object): while the button is active, enabled and
// interactable, and lies in the front-most open focus panel, or anywhere when no focus panel
// is open. One key press presses one button, the front-most that names the key.
class KeyShortcut : public Component {
public:
    std::vector<KeyCode> keys;

protected:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
};

// A panel that takes the keyboard to itself while it is active: the keyboard focus moves
// among its own buttons and sliders, and only its key shortcuts answer. A menu screen's
// buttons, a pause panel, an end-of-round menu, a confirmation. The front-most open panel
// (drawing order) counts; its object needs a RectTransform under a Canvas, as any element
// does. With no panel open there is no keyboard focus, and the steering keys are the game's
// (platform/pointer_steering.h).
class FocusPanel : public Component {
public:
    // Where the focus starts when the panel opens (a confirmation's safe answer); none: its
    // first element in reading order.
    ObjectRef firstFocus;

protected:
    void onEnable() override;
    void onDisable() override;
};

class Interface {
public:
    virtual ~Interface() = default;
    // Every interface element under the pointer position, front-most first. Only elements
    // that take the pointer count: those whose image is a ray-cast target and, without an
    // image, those with a button or a slider (a button's label does not).
    virtual std::vector<ObjectRef> raycast(Vec2 pixel) const = 0;

    // Held around a run of reads of many elements' places (screenRect, screenPivot) that
    // changes nothing of the layout: each rectangle is then worked out once, and siblings
    // share their parents' instead of each working the chain out again. A rectangle, an
    // object or a screen size changed while one is held is not seen until it ends.
    class LayoutReading {
    public:
        explicit LayoutReading(const Interface& ui) : ui_(ui) { ui_.beginLayoutReading(); }
        ~LayoutReading() { ui_.endLayoutReading(); }
        LayoutReading(const LayoutReading&) = delete;
        LayoutReading& operator=(const LayoutReading&) = delete;

    private:
        const Interface& ui_;
    };

protected:
    // Readings nest: the layouts are kept from the outermost one's start to its end.
    virtual void beginLayoutReading() const = 0;
    virtual void endLayoutReading() const = 0;
};

}  // namespace orbivore
