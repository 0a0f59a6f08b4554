#pragma once
// One interface element as the drawing sees it: where it lies on screen and what it shows.
// The interface system resolves these in drawing order (see engine/rendering/draw_view.h).

#include "engine/interface/slider_track.h"
#include "platform/object_ref.h"
#include "platform/widgets.h"

namespace orbivore::engine {

struct InterfaceElement {
    ObjectRef object;
    ScreenRect rect;          // in pixels, origin bottom-left
    int canvasSortOrder = 0;  // of the canvas it is drawn in
    float scale = 1;          // pixels per layout unit of that canvas: font sizes grow by it
    // What the element shows: each handle is empty when the object has no such component
    // active and enabled.
    ComponentRef<const Image> image;
    ComponentRef<const TextLabel> label;
    ComponentRef<const Button> button;
    ComponentRef<const Slider> slider;
    SliderTrack sliderTrack;  // where the slider's parts lie, when there is a slider
    // The pointer's state: `hovered` when the element gets the pointer's events (it is, or is
    // the nearest button, slider or pointer-events parent of, the front-most element under
    // the pointer); `pressed` while the left button that went down on it is held.
    bool hovered = false;
    bool pressed = false;
    // The keyboard focus is on it (engine/interface/interface_system.h): drawn as a player
    // expects, like the hover and with a ring around it.
    bool focused = false;
};

}  // namespace orbivore::engine
