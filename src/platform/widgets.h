#pragma once
// Interface widgets: canvases in screen space, anchored rectangles, text labels, images,
// buttons, sliders and pointer events, plus the pointer ray-cast against interface elements.
//
// Screen units are pixels with the origin at the bottom-left corner. A rectangle sits in
// its parent rectangle (or the screen) by its anchors, its anchored position (offset of its
// pivot from the anchor point) and its size.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/component.h"
#include "platform/handler_binding.h"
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

    // The rectangle on screen, following the parent rectangles and the screen size.
    ScreenRect screenRect() const;

    // The interface system's way to the drawing order (engine/interface/interface_system.cpp).
    struct EngineAccess;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t drawOrder_ = 0;  // given at its first enabling: later elements lie in front
};

// A screen-space layer of interface elements, drawn over the world in `sortOrder`.
class Canvas : public Component {
public:
    int sortOrder = 0;
};

enum class TextAlign { Left, Center, Right };

class TextLabel : public Component {
public:
    std::string text;
    Color32 color{255, 255, 255, 255};
    float fontSize = 24;
    TextAlign align = TextAlign::Center;
};

class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    std::string picture;  // a named picture; empty draws a plain rectangle
    bool raycastTarget = true;
};

class Button : public Component {
public:
    bool interactable = true;
    std::vector<HandlerBinding> onClick;
    // Presses the button as a pointer click would: nothing happens when not interactable.
    void click();

protected:
    void onPointerClick() override { click(); }
};

// A horizontal slider. The pointer moves it: pressed on its rectangle, it takes the value
// under the pointer and follows it while the button is held.
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    std::vector<HandlerBinding> onValueChanged;

    float value() const { return value_; }
    // Stores the value clamped to the range and calls the value-change bindings.
    void setValue(float value);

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
    void onPointerEnter() override;
    void onPointerExit() override;
    void onPointerClick() override;
    void onPointerDragBegin() override;
    void onPointerDragEnd() override;
};

class Interface {
public:
    virtual ~Interface() = default;
    // Every interface element under the pointer position, front-most first. Only active
    // elements that take pointer hits count (images with a ray-cast target, buttons and
    // sliders; labels of buttons do not).
    virtual std::vector<ObjectRef> raycast(Vec2 pixel) const = 0;
};

}  // namespace orbivore
