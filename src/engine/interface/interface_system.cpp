/*
 * Keeps the interface components that have joined and turns them into pointer events and a list to
 * draw. Each object has a slot for its parts, found by index and checked by generation, while
 * rectangles are also listed in creation order, on which hit-testing and drawing both build. An
 * update finds the element under the pointer, compares it with the hovered and pressed ones
 * remembered from earlier frames and sends the events that follow. The drawing list then reports
 * that same remembered state.
 */
#include "engine/interface/interface_system.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

#include "engine/world/engine_access.h"
#include "engine/world/world.h"

namespace orbivore::engine {

namespace {

// A handle that tests false becomes an empty one, so the drawing list carries no pointer taken
// from it.
template <class T>
ComponentRef<const T> readOnly(const ComponentRef<T>& handle) {
    return handle ? ComponentRef<const T>(handle.object(), handle.get()) : ComponentRef<const T>();
}

}  // namespace

// Picks a part's field by type at compile time, so add and remove are written once for all types.
// The assertion depends on Part and therefore fails only when a type without a field is used.
template <class Part>
ComponentRef<Part>& InterfaceSystem::slot(Parts& parts) {
    if constexpr (std::is_same_v<Part, RectTransform>)
        return parts.rect;
    else if constexpr (std::is_same_v<Part, Canvas>)
        return parts.canvas;
    else if constexpr (std::is_same_v<Part, Image>)
        return parts.image;
    else if constexpr (std::is_same_v<Part, TextLabel>)
        return parts.label;
    else if constexpr (std::is_same_v<Part, Button>)
        return parts.button;
    else if constexpr (std::is_same_v<Part, Slider>)
        return parts.slider;
    else if constexpr (std::is_same_v<Part, PointerEvents>)
        return parts.events;
    else if constexpr (std::is_same_v<Part, KeyShortcut>)
        return parts.shortcut;
    else if constexpr (std::is_same_v<Part, FocusPanel>)
        return parts.panel;
    else
        static_assert(sizeof(Part) == 0, "not an interface component the system holds");
}

// Puts the part in its object's slot, replacing one of the same type held there. Rectangles,
// shortcuts and panels also go into lists of their own, which remove has to keep in step.
template <class Part>
void InterfaceSystem::add(Part& part) {
    slot<Part>(partsFor(part.object())) = ComponentRef<Part>(part.objectRef(), &part);
    if constexpr (std::is_same_v<Part, RectTransform>) {
        // New elements usually come last in creation order: search from the back.
        auto it = rects_.end();
        // Keeps the list sorted whenever a part joins: among orders 1, 4 and 9, a part of order 5
        // goes in before 9. A rectangle enabled again thus returns to its old place.
        while (it != rects_.begin() && access::creationOrder(part) < access::creationOrder(**std::prev(it)))
            --it;
        rects_.insert(it, ComponentRef<RectTransform>(part.objectRef(), &part));
    }
    if constexpr (std::is_same_v<Part, KeyShortcut>) shortcuts_.emplace_back(part.objectRef(), &part);
    if constexpr (std::is_same_v<Part, FocusPanel>) panels_.emplace_back(part.objectRef(), &part);
}

template <class Part>
void InterfaceSystem::remove(Part& part) {
    const ObjectId id = part.object().ref().id();
    // A slot with another generation belongs to a different object that has the same index, so its
    // parts are left alone.
    if (id.index >= parts_.size() || parts_[id.index].generation != id.generation) return;
    Parts& parts = parts_[id.index].parts;
    // Another part of the same type may have replaced this one in the slot, and that one stays.
    if (slot<Part>(parts).get() == &part) slot<Part>(parts) = {};
    auto isPart = [&](const ComponentRef<Part>& held) { return held.get() == &part; };
    if constexpr (std::is_same_v<Part, RectTransform>) std::erase_if(rects_, isPart);
    if constexpr (std::is_same_v<Part, KeyShortcut>) std::erase_if(shortcuts_, isPart);
    if constexpr (std::is_same_v<Part, FocusPanel>) std::erase_if(panels_, isPart);
    // The whole slot is reset once its last part is gone. A new kind of part has to be tested here
    // too, or it would be wiped when the others leave.
    if (!parts.rect && !parts.canvas && !parts.image && !parts.label && !parts.button && !parts.slider &&
        !parts.events && !parts.shortcut && !parts.panel)
        parts_[id.index] = {};
}

// The templates are defined in this source file, so each component type needs its add and remove
// instantiated here for other files to link against them.
template void InterfaceSystem::add(RectTransform&);
template void InterfaceSystem::add(Canvas&);
template void InterfaceSystem::add(Image&);
template void InterfaceSystem::add(TextLabel&);
template void InterfaceSystem::add(Button&);
template void InterfaceSystem::add(Slider&);
template void InterfaceSystem::add(PointerEvents&);
template void InterfaceSystem::add(KeyShortcut&);
template void InterfaceSystem::add(FocusPanel&);
template void InterfaceSystem::remove(RectTransform&);
template void InterfaceSystem::remove(Canvas&);
template void InterfaceSystem::remove(Image&);
template void InterfaceSystem::remove(TextLabel&);
template void InterfaceSystem::remove(Button&);
template void InterfaceSystem::remove(Slider&);
template void InterfaceSystem::remove(PointerEvents&);
template void InterfaceSystem::remove(KeyShortcut&);
template void InterfaceSystem::remove(FocusPanel&);

// Null when the list holds no slot for this very object. The pointer lasts only until partsFor
// next grows the list.
const InterfaceSystem::Parts* InterfaceSystem::partsOf(const SceneObject& object) const {
    const ObjectId id = object.ref().id();
    if (id.index >= parts_.size() || parts_[id.index].generation != id.generation) return nullptr;
    return &parts_[id.index].parts;
}

// Finds or makes the object's slot: with 4 slots, index 6 grows the list to 7. Growing may move
// the slots, so references taken earlier must not be used afterwards.
InterfaceSystem::Parts& InterfaceSystem::partsFor(const SceneObject& object) {
    const ObjectId id = object.ref().id();
    if (id.index >= parts_.size()) parts_.resize(id.index + 1);
    SlotParts& slot = parts_[id.index];
    // A slot still held for an object gone before: its parts are stale.
    if (slot.generation != id.generation) slot = {id.generation, {}};
    return slot.parts;
}

// Layout calls this while climbing the parents, so an active object is answered from its slot,
// without a search through its components.
const RectTransform* InterfaceSystem::rectTransformOf(const SceneObject& object) const {
    // An active object's RectTransform is enabled with it and has joined; an object with
    // none joined has none.
    if (!object.activeInHierarchy()) return object.component<RectTransform>();
    const Parts* parts = partsOf(object);
    return parts ? parts->rect.get() : nullptr;
}

// The climb starts at the object itself, so its own canvas comes before one further up.
const Canvas* InterfaceSystem::canvasAt(const Transform& transform) const {
    // Only enabled canvases have joined.
    for (const Transform* t = &transform; t; t = t->parent()) {
        const Parts* parts = partsOf(t->object());
        if (parts && parts->canvas) return parts->canvas.get();
    }
    return nullptr;
}

float InterfaceSystem::scaleAt(const Transform& transform) const {
    const Canvas* canvas = canvasAt(transform);
    return canvas ? canvas->scaleFor(rendering_.screenSize()) : 1.0f;
}

// Without an enabled canvas on it or above it a rectangle has no place, and is neither drawn nor
// hit.
std::optional<InterfaceSystem::Placed> InterfaceSystem::place(const RectTransform& rect) const {
    // The nearest canvas decides.
    const Canvas* canvas = canvasAt(rect.transform());
    if (!canvas) return std::nullopt;
    const float scale = canvas->scaleFor(rendering_.screenSize());
    // Layout runs in canvas units and is scaled back to pixels: at scale 2 a 1920 by 1080 screen
    // is laid out as 960 by 540, and unit 100 lands on pixel 200.
    const ScreenRect units = layoutUnits(rect, rendering_.screenSize() / scale);
    return Placed{{units.min * scale, units.max * scale}, canvas->sortOrder, scale};
}

// An image decides alone where there is one, even on a button. Without an image a button or slider
// is enough, while a label by itself takes nothing.
bool InterfaceSystem::takesPointer(const Parts& parts) {
    if (parts.image) return parts.image->raycastTarget;
    return parts.button || parts.slider;
}

std::vector<ObjectRef> InterfaceSystem::raycast(Vec2 pixel) const {
    struct Hit {
        int sortOrder;
        std::uint32_t created;
        ObjectRef object;
    };
    std::vector<Hit> hits;
    // While this reading is open, layoutUnits keeps its results, so a parent shared by many
    // elements is worked out once.
    const LayoutReading reading(*this);
    for (const ComponentRef<RectTransform>& rect : rects_) {
        const Parts* parts = partsOf(rect->object());
        if (!parts || !takesPointer(*parts)) continue;
        const std::optional<Placed> placed = place(*rect);
        if (placed && placed->rect.contains(pixel))
            hits.push_back({placed->canvasSortOrder, access::creationOrder(*rect), rect.object()});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Front-most first, the reverse of the drawing order: canvas order 1 comes before 0
        // whatever the creation order, and within a canvas order the last created leads.
        return std::tie(a.sortOrder, a.created) > std::tie(b.sortOrder, b.created);
    });
    std::vector<ObjectRef> result;
    result.reserve(hits.size());
    for (const Hit& hit : hits)
        result.push_back(hit.object);
    return result;
}

// Climbs from the hit object to the nearest one that handles the pointer, so a label inside a
// button stands for the button. When there is none the hit object itself is returned and can still
// be hovered.
ObjectRef InterfaceSystem::handlerFor(const SceneObject& hit) const {
    for (const Transform* t = &hit.transform(); t; t = t->parent()) {
        const Parts* parts = partsOf(t->object());
        if (parts && (parts->button || parts->slider || parts->events)) return t->object().ref();
    }
    return hit.ref();
}

// Only the front-most hit counts; it hides whatever lies behind it, even when it has no handler.
ObjectRef InterfaceSystem::pointerTarget(Vec2 pixel) const {
    const std::vector<ObjectRef> hits = raycast(pixel);
    return hits.empty() ? ObjectRef{} : handlerFor(*hits.front());
}

// Hover is settled first, then press, drag and release, so a button that goes down and up within
// one frame still clicks.
void InterfaceSystem::update(const Input& input, PointerOwner owner, PointerCover cover) {
    const Vec2 pointer = input.pointerPosition();
    // Otherwise the top element is empty: the hovered one gets its exit, and a new press lands on
    // nothing.
    const bool overElements = owner == PointerOwner::Mouse && cover == PointerCover::None;
    const ObjectRef top = overElements ? pointerTarget(pointer) : ObjectRef{};

    if (!(top == hovered_)) {
        if (SceneObject* old = hovered_.get()) world_.sendPointerEvent(*old, World::PointerEvent::Exit);
        hovered_ = top;
        if (SceneObject* now = hovered_.get()) world_.sendPointerEvent(*now, World::PointerEvent::Enter);
    }
    if (input.keyDown(keys::Mouse0)) {
        pressed_ = top;
        pressedAt_ = pointer;
        dragging_ = false;
    }
    // The frame of the release counts too, so a slider takes the pointer's last position before
    // the press is forgotten.
    const bool leftButton =
        input.keyDown(keys::Mouse0) || input.key(keys::Mouse0) || input.keyUp(keys::Mouse0);
    if (leftButton && cover == PointerCover::None) dragSlider(pointer);
    // Five pixels of travel tell a drag from a click: a move by (3, 4) is exactly 5 and starts
    // one, while (3, 3), about 4.2, does not.
    if (input.key(keys::Mouse0) && !dragging_ && pressed_ && glm::length(pointer - pressedAt_) >= 5.0f) {
        dragging_ = true;
        world_.sendPointerEvent(*pressed_, World::PointerEvent::DragBegin);
    }
    if (input.keyUp(keys::Mouse0)) {
        // A release ends a drag, or clicks if the pointer is still on the pressed element; let go
        // elsewhere without a drag, it sends nothing.
        if (SceneObject* object = pressed_.get()) {
            if (dragging_)
                world_.sendPointerEvent(*object, World::PointerEvent::DragEnd);
            else if (pressed_ == top)
                world_.sendPointerEvent(*object, World::PointerEvent::Click);
        }
        pressed_ = {};
        dragging_ = false;
    }
}

// Follows the pressed object and not the one under the pointer, so the handle keeps moving after
// the pointer has left the slider.
void InterfaceSystem::dragSlider(Vec2 pointer) {
    const SceneObject* object = pressed_.get();
    const Parts* parts = object ? partsOf(*object) : nullptr;
    if (!parts || !parts->slider || !parts->rect) return;
    const std::optional<Placed> placed = place(*parts->rect);
    if (!placed) return;
    Slider& slider = *parts->slider;
    const float value = sliderValueAt(slider, placed->rect, pointer);
    // Only a change calls the bindings: holding the handle still says nothing new.
    if (value != slider.value()) slider.setValue(value);
}

// Clicks by name, wherever the pointer is and whatever covers the object. The event goes to the
// same handler a real click would reach, and false means no object of that name was found.
bool InterfaceSystem::click(std::string_view objectName) {
    ObjectRef target = world_.findByName(objectName);
    if (!target) return false;
    if (SceneObject* handler = handlerFor(*target).get())
        world_.sendPointerEvent(*handler, World::PointerEvent::Click);
    return true;
}

// Rebuilds the list on each call, so the returned span is good only until the next one.
std::span<const InterfaceElement> InterfaceSystem::elements() {
    elements_.clear();
    const LayoutReading reading(*this);
    for (const ComponentRef<RectTransform>& rect : rects_) {
        const std::optional<Placed> placed = place(*rect);
        if (!placed) continue;
        // Followed without a check because add fills the slot and the rectangle list together.
        const Parts& parts = *partsOf(rect->object());
        InterfaceElement& element = elements_.emplace_back();
        element.object = rect.object();
        element.rect = placed->rect;
        element.canvasSortOrder = placed->canvasSortOrder;
        element.scale = placed->scale;
        element.image = readOnly(parts.image);
        element.label = readOnly(parts.label);
        element.button = readOnly(parts.button);
        element.slider = readOnly(parts.slider);
        if (element.slider) element.sliderTrack = sliderTrack(element.rect, element.slider->fraction());
        element.hovered = element.object == hovered_;
        element.pressed = element.object == pressed_;
        element.focused = element.object == focused_;
    }
    // Creation order already; canvases only need putting in order when there are several.
    auto byCanvas = [](const InterfaceElement& a, const InterfaceElement& b) {
        return a.canvasSortOrder < b.canvasSortOrder;
    };
    // The sort has to be stable, or elements with equal canvas order could lose their creation
    // order and be drawn in the wrong sequence.
    if (!std::is_sorted(elements_.begin(), elements_.end(), byCanvas))
        std::stable_sort(elements_.begin(), elements_.end(), byCanvas);
    return elements_;
}

}  // namespace orbivore::engine
