#pragma once
// Where a slider's parts lie in its rectangle, shared by the pointer (dragging sets the
// value under the pointer) and the drawing (track, filled part, handle), so that what is
// drawn under the pointer is what the pointer sets.
//
// The handle is a circle as tall as the rectangle; its centre runs along the track, from half
// a handle in from the left edge (minValue) to half a handle in from the right (maxValue).

#include "platform/math.h"
#include "platform/widgets.h"

namespace orbivore::engine {

struct SliderTrack {
    ScreenRect track;   // the bar the handle runs along
    ScreenRect filled;  // the part of the bar from its left end to the handle
    Vec2 handleCenter{0, 0};
    float handleRadius = 0;
};

// The parts of a slider at `fraction` (0..1 of its range) drawn in `rect`.
SliderTrack sliderTrack(const ScreenRect& rect, float fraction);

// The value of `slider` under `pixel` when it is drawn in `rect`, clamped to its range.
float sliderValueAt(const Slider& slider, const ScreenRect& rect, Vec2 pixel);

}  // namespace orbivore::engine
