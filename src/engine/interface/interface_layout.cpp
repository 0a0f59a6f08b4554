// Laying out interface rectangles: each lies within its nearest parent rectangle (the
// screen at the top), by its anchors, pivot, size and anchored position.

#include "engine/interface/interface_system.h"

namespace orbivore::engine {

void InterfaceSystem::beginLayoutReading() const {
    if (openReadings_++ == 0) ++reading_;
}

void InterfaceSystem::endLayoutReading() const {
    --openReadings_;
}

ScreenRect InterfaceSystem::screenRectOf(const RectTransform& rect) const {
    const float scale = scaleAt(rect.transform());
    const ScreenRect units = layoutUnits(rect, rendering_.screenSize() / scale);
    return {units.min * scale, units.max * scale};
}

ScreenRect InterfaceSystem::layoutUnits(const RectTransform& rect, Vec2 screen) const {
    const ObjectId id = rect.object().ref().id();
    LaidOut* kept = nullptr;
    if (openReadings_ > 0) {
        if (id.index >= laidOut_.size()) laidOut_.resize(id.index + 1);
        kept = &laidOut_[id.index];
        if (kept->reading == reading_ && kept->screen == screen) return kept->units;
    }
    // The parent rectangle is the nearest ancestor's; the positions of the objects on the
    // way to it move this one, a unit for a unit.
    ScreenRect parentRect{{0, 0}, screen};
    Vec2 moved(rect.transform().localPosition());
    for (const Transform* parent = rect.transform().parent(); parent; parent = parent->parent()) {
        if (const RectTransform* parentRectTransform = rectTransformOf(parent->object())) {
            parentRect = layoutUnits(*parentRectTransform, screen);
            break;
        }
        moved += Vec2(parent->localPosition());
    }
    const Vec2 parentSize = parentRect.max - parentRect.min;
    const Vec2 anchorLow = parentRect.min + parentSize * rect.anchorMin;
    const Vec2 anchorHigh = parentRect.min + parentSize * rect.anchorMax;
    // Stretched anchors add the distance between them to the size.
    const Vec2 finalSize = rect.size + (anchorHigh - anchorLow);
    const Vec2 anchorPoint = anchorLow + (anchorHigh - anchorLow) * rect.pivot;
    const Vec2 pivotPoint = anchorPoint + rect.anchoredPosition + moved;
    ScreenRect result;
    result.min = pivotPoint - finalSize * rect.pivot;
    result.max = result.min + finalSize;
    // The recursion above may have grown the list: find the place again.
    if (kept) laidOut_[id.index] = {reading_, screen, result};
    return result;
}

}  // namespace orbivore::engine
