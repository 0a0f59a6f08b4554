// The keyboard's side of the interface system: key shortcuts, focus panels and the keyboard
// focus (see the design note in interface_system.h).

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/interface/interface_system.h"
#include "engine/world/engine_access.h"
#include "engine/world/world.h"

namespace orbivore::engine {

namespace {

// A held direction key moves the focus again after this long, then at this interval (real
// time), as typing does.
constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatInterval = 0.1f;
// Panels opened over panels over panels are few; this bounds what a long session remembers.
constexpr std::size_t kRememberedScopes = 16;

bool hasArea(const ScreenRect& rect) {
    return rect.max.x > rect.min.x && rect.max.y > rect.min.y;
}

}  // namespace

std::pair<int, std::uint32_t> InterfaceSystem::frontness(const Component& part) const {
    const Parts* parts = partsOf(part.object());
    const RectTransform* rect = parts && parts->rect ? parts->rect.get() : nullptr;
    const std::optional<Placed> placed = rect ? place(*rect) : std::nullopt;
    // What no canvas shows lies behind everything that one does.
    return {placed ? placed->canvasSortOrder : std::numeric_limits<int>::min(),
            access::creationOrder(rect ? static_cast<const Component&>(*rect) : part)};
}

bool InterfaceSystem::within(const SceneObject& object, const ObjectRef& panel) {
    if (!panel) return true;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->object().ref() == panel) return true;
    return false;
}

ObjectRef InterfaceSystem::focusPanel() const {
    const FocusPanel* front = nullptr;
    for (const ComponentRef<FocusPanel>& panel : panels_)
        if (!front || frontness(*panel) > frontness(*front)) front = panel.get();
    return front ? front->objectRef() : ObjectRef{};
}

std::vector<FocusCandidate> InterfaceSystem::focusCandidates(const ObjectRef& panel) const {
    std::vector<FocusCandidate> candidates;
    const LayoutReading reading(*this);
    for (const ComponentRef<RectTransform>& rect : rects_) {
        const Parts* parts = partsOf(rect->object());
        if (!parts || !(parts->slider || (parts->button && parts->button->interactable))) continue;
        if (!within(rect->object(), panel)) continue;
        const std::optional<Placed> placed = place(*rect);
        if (placed && hasArea(placed->rect)) candidates.push_back({rect.object(), placed->rect});
    }
    sortInReadingOrder(candidates);
    return candidates;
}

bool InterfaceSystem::pressShortcut(const Input& input, const ObjectRef& panel) {
    const KeyShortcut* chosen = nullptr;
    for (const ComponentRef<KeyShortcut>& shortcut : shortcuts_) {
        const Parts* parts = partsOf(shortcut->object());
        if (!parts || !parts->button || !parts->button->interactable) continue;
        if (!within(shortcut->object(), panel)) continue;
        const bool keyWentDown = std::any_of(shortcut->keys.begin(), shortcut->keys.end(),
                                             [&](KeyCode key) { return input.keyDown(key.code); });
        if (keyWentDown && (!chosen || frontness(*shortcut) > frontness(*chosen))) chosen = shortcut.get();
    }
    if (!chosen) return false;
    world_.sendPointerEvent(chosen->object(), World::PointerEvent::Click);
    return true;
}

void InterfaceSystem::enterScope(const ObjectRef& panel) {
    std::erase_if(focusBehind_, [](const auto& entry) { return !entry.second.get(); });
    // A scope left open behind the new one gets its focus back when it comes to the front
    // again; a panel that closed starts afresh when it opens again.
    const bool stillOpen = !scope_ || std::any_of(panels_.begin(), panels_.end(),
                                                  [&](const auto& open) { return open.object() == scope_; });
    if (focused_ && stillOpen) focusBehind_.emplace_back(scope_, focused_);
    if (focusBehind_.size() > kRememberedScopes) focusBehind_.erase(focusBehind_.begin());
    scope_ = panel;
    focused_ = {};
    for (auto it = focusBehind_.rbegin(); it != focusBehind_.rend(); ++it) {
        if (it->first == panel) {
            focused_ = it->second;
            focusBehind_.erase(std::next(it).base());
            return;
        }
    }
    if (const FocusPanel* opened = panel ? panel->component<FocusPanel>() : nullptr)
        focused_ = opened->firstFocus;
}

Direction InterfaceSystem::directionStep(const Input& input, float unscaledDeltaTime) {
    Direction pressed = directionPressed(input);
    const Direction stick = stickDirection(input.stick());
    if (pressed == Direction::None && stick != lastStick_) pressed = stick;
    lastStick_ = stick;
    if (pressed != Direction::None) {
        repeating_ = pressed;
        heldFor_ = 0;
        return pressed;
    }
    if (!isHeld(input, repeating_)) {
        repeating_ = Direction::None;
        return Direction::None;
    }
    heldFor_ += unscaledDeltaTime;
    if (heldFor_ < kRepeatDelay) return Direction::None;
    heldFor_ -= kRepeatInterval;
    return repeating_;
}

void InterfaceSystem::stepSlider(Slider& slider, float sign) {
    const float range = slider.maxValue - slider.minValue;
    const float step = slider.step > 0 ? slider.step : std::abs(range) / 10;
    const float towardMaximum = range >= 0 ? 1.0f : -1.0f;
    const float value =
        std::clamp(slider.value() + sign * towardMaximum * step, std::min(slider.minValue, slider.maxValue),
                   std::max(slider.minValue, slider.maxValue));
    // Only a change calls the bindings, as when dragging: a slider at its end says nothing new.
    if (value != slider.value()) slider.setValue(value);
}

void InterfaceSystem::moveFocus(const Input& input, std::span<const FocusCandidate> candidates,
                                Direction direction) {
    const auto current = std::find_if(candidates.begin(), candidates.end(),
                                      [&](const FocusCandidate& c) { return c.object == focused_; });
    if (current == candidates.end()) return;
    if (const int tab = tabPressed(input)) {
        const auto count = static_cast<std::ptrdiff_t>(candidates.size());
        const std::ptrdiff_t next = ((current - candidates.begin()) + tab + count) % count;
        focused_ = candidates[static_cast<std::size_t>(next)].object;
        return;
    }
    if (direction == Direction::None) return;
    const Parts* parts = partsOf(*focused_);
    if (parts && parts->slider && (direction == Direction::Left || direction == Direction::Right)) {
        stepSlider(*parts->slider, direction == Direction::Right ? 1.0f : -1.0f);
        return;
    }
    if (const std::optional<std::size_t> next =
            nearestInDirection(candidates, current->rect, toVector(direction)))
        focused_ = candidates[*next].object;
}

void InterfaceSystem::navigate(const Input& input, const NavigationFrame& frame) {
    const Direction direction = directionStep(input, frame.unscaledDeltaTime);
    const bool confirm = confirmPressed(input);
    // A confirm key alone shows no focus: Space is a game's jump as often as a menu's press.
    const bool navigationKey = direction != Direction::None || tabPressed(input) != 0;

    // The mouse taking over puts the focus away until a key brings it back.
    if (frame.pointerMoved) {
        keyboardInUse_ = false;
        focused_ = {};
    }

    const ObjectRef panel = focusPanel();
    if (!(panel == scope_)) enterScope(panel);
    if (navigationKey) keyboardInUse_ = true;
    // What a shortcut pressed may open or close panels: the focus follows in the next frame.
    if (pressShortcut(input, panel)) return;
    if (!panel || !keyboardInUse_) {
        focused_ = {};
        return;
    }
    const std::vector<FocusCandidate> candidates = focusCandidates(panel);
    const auto reachable = [&](const ObjectRef& object) {
        return std::any_of(candidates.begin(), candidates.end(),
                           [&](const FocusCandidate& c) { return c.object == object; });
    };
    if (!reachable(focused_)) {
        // Shown again, on the scope's first element; the key that brought it does no more.
        const FocusPanel* scopePanel = panel->component<FocusPanel>();
        if (scopePanel && reachable(scopePanel->firstFocus))
            focused_ = scopePanel->firstFocus;
        else
            focused_ = candidates.empty() ? ObjectRef{} : candidates.front().object;
        return;
    }
    if (confirm) {
        const Parts* parts = partsOf(*focused_);
        if (parts && parts->button) world_.sendPointerEvent(*focused_, World::PointerEvent::Click);
        return;
    }
    moveFocus(input, candidates, direction);
}

}  // namespace orbivore::engine
