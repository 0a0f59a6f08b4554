/*
 * Connects interface components to the interface system returned by their ui(): enabling a
 * component adds it to that system, disabling removes it, and a RectTransform asks the same system
 * for its pixel rectangle and scale. No layout result is stored here, so each screen query goes to
 * the system again. Clicks, slider changes and pointer events run their handlers from a local copy
 * of the bindings.
 */
#include <algorithm>

#include "engine/interface/interface_system.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/widgets.h"

namespace orbivore {

namespace {
// The cast is unchecked: the object behind ui() must really be an engine::InterfaceSystem.
engine::InterfaceSystem& system(const Component& component) {
    return static_cast<engine::InterfaceSystem&>(component.ui());
}

}  // namespace

ScreenRect RectTransform::screenRect() const {
    return system(*this).screenRectOf(*this);
}

float Canvas::scaleFor(Vec2 screenSize) const {
    // An unset size gives 1, which also keeps the divisions below from dividing by zero.
    if (referenceSize.x <= 0 || referenceSize.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    // The smaller ratio lets the whole reference area fit: 1920x1080 shown on 1280x1080 gives
    // min(0.667, 1) = 0.667.
    return std::min(screenSize.x / referenceSize.x, screenSize.y / referenceSize.y);
}

Vec2 RectTransform::screenPivot() const {
    const ScreenRect rect = screenRect();
    return rect.min + (rect.max - rect.min) * pivot;
}

float RectTransform::pixelsPerUnit() const {
    return system(*this).scaleAt(transform());
}

void RectTransform::moveScreenPivotTo(Vec2 pixel) {
    // Pixels become local units here: 30 pixels at 2 pixels per unit move the transform by 15.
    const Vec2 by = (pixel - screenPivot()) / pixelsPerUnit();
    const Vec3 local = transform().localPosition();
    transform().setLocalPosition({local.x + by.x, local.y + by.y, local.z});
}

void RectTransform::onEnable() {
    system(*this).add(*this);
}
void RectTransform::onDisable() {
    system(*this).remove(*this);
}
void Canvas::onEnable() {
    system(*this).add(*this);
}
void Canvas::onDisable() {
    system(*this).remove(*this);
}
void TextLabel::onEnable() {
    system(*this).add(*this);
}
void TextLabel::onDisable() {
    system(*this).remove(*this);
}
void Image::onEnable() {
    system(*this).add(*this);
}
void Image::onDisable() {
    system(*this).remove(*this);
}
void Button::onEnable() {
    system(*this).add(*this);
}
void Button::onDisable() {
    system(*this).remove(*this);
}
void Slider::onEnable() {
    system(*this).add(*this);
}
void Slider::onDisable() {
    system(*this).remove(*this);
}
void KeyShortcut::onEnable() {
    system(*this).add(*this);
}
void KeyShortcut::onDisable() {
    system(*this).remove(*this);
}
void KeyShortcut::onStart() {
    if (!object().component<Button>())
        log().warning(
            "KeyShortcut on \"" + object().name() +
            "\": the object has no Button, so its keys press nothing; put it beside the Button they "
            "should press.");
}
void FocusPanel::onEnable() {
    system(*this).add(*this);
}
void FocusPanel::onDisable() {
    system(*this).remove(*this);
}
void PointerEvents::onEnable() {
    system(*this).add(*this);
}
void PointerEvents::onDisable() {
    system(*this).remove(*this);
}

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Copy: a handler may load a scene or change this button's bindings.
    auto bindings = onClick;
    for (const HandlerBinding& binding : bindings)
        binding.invoke();
}

void Slider::setValue(float value) {
    // The limits may be given in reverse, and std::clamp needs them ordered: with minValue 10 and
    // maxValue 0, a value of 15 becomes 10.
    value_ = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    auto bindings = onValueChanged;
    // Handlers run even when the clamped value is the one already held.
    for (const HandlerBinding& binding : bindings)
        binding.invoke(value_);
}

float Slider::fraction() const {
    // Equal limits would divide by zero. Reversed ones work, as both differences change sign: from
    // 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return maxValue == minValue ? 0 : clamp01((value_ - minValue) / (maxValue - minValue));
}

namespace {
void invokeAll(const std::vector<HandlerBinding>& bindings) {
    // Copied so that a handler may change the list it was called from.
    auto copy = bindings;
    for (const HandlerBinding& binding : copy)
        binding.invoke();
}
}  // namespace

void PointerEvents::onPointerEnter() {
    invokeAll(enter);
}
void PointerEvents::onPointerExit() {
    invokeAll(exit);
}
void PointerEvents::onPointerClick() {
    invokeAll(click);
}
void PointerEvents::onPointerDragBegin() {
    invokeAll(dragBegin);
}
void PointerEvents::onPointerDragEnd() {
    invokeAll(dragEnd);
}

}  // namespace orbivore
