/*
 * Converts between a slider's fraction, the pixel geometry of its parts and the value under a
 * pixel. Both directions derive the handle's radius and travel through the same helpers, so
 * drawing and dragging agree on where each value lies. Nothing is kept between calls.
 */
#include "engine/interface/slider_track.h"

#include <algorithm>

namespace orbivore::engine {

namespace {

constexpr float kTrackShare = 0.3f;  // the bar's height, a share of the rectangle's

struct Travel {
    float from;
    float length;
};

// How far the handle's centre runs.
Travel travelOf(const ScreenRect& rect, float handleRadius) {
    return {rect.min.x + handleRadius, std::max(rect.max.x - rect.min.x - 2 * handleRadius, 0.0f)};
}

float handleRadiusOf(const ScreenRect& rect) {
    // Half the shorter side: in a rectangle taller than wide the handle still fits the width,
    // leaving no travel.
    return std::max(std::min(rect.max.y - rect.min.y, rect.max.x - rect.min.x) * 0.5f, 0.0f);
}

}  // namespace

SliderTrack sliderTrack(const ScreenRect& rect, float fraction) {
    SliderTrack parts;
    parts.handleRadius = handleRadiusOf(rect);
    const Travel travel = travelOf(rect, parts.handleRadius);
    const float middle = (rect.min.y + rect.max.y) * 0.5f;
    const float halfBar = (rect.max.y - rect.min.y) * kTrackShare * 0.5f;
    parts.track = {{travel.from, middle - halfBar}, {travel.from + travel.length, middle + halfBar}};
    parts.handleCenter = {travel.from + clamp01(fraction) * travel.length, middle};
    parts.filled = {parts.track.min, {parts.handleCenter.x, parts.track.max.y}};
    return parts;
}

float sliderValueAt(const Slider& slider, const ScreenRect& rect, Vec2 pixel) {
    const Travel travel = travelOf(rect, handleRadiusOf(rect));
    // Without travel a pixel picks no value and the division below would be by zero, so the
    // current value stays.
    if (travel.length <= 0) return slider.value();
    // For x from 100 to 300 and height 20, travel starts at 110 and is 180 long; pixel 155 gives
    // 0.25.
    const float fraction = clamp01((pixel.x - travel.from) / travel.length);
    const float value = slider.minValue + fraction * (slider.maxValue - slider.minValue);
    // minValue may exceed maxValue, and std::clamp needs its bounds in order.
    return std::clamp(value, std::min(slider.minValue, slider.maxValue),
                      std::max(slider.minValue, slider.maxValue));
}

}  // namespace orbivore::engine
