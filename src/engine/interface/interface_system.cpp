#include "engine/interface/interface_system.h"

#include <algorithm>
#include <tuple>

#include "engine/world/world.h"

namespace orbivore {

struct RectTransform::EngineAccess {
    static std::uint64_t& drawOrder(RectTransform& rect) { return rect.drawOrder_; }
    static std::uint64_t drawOrder(const RectTransform& rect) { return rect.drawOrder_; }
};

namespace engine {

namespace {

using RectAccess = RectTransform::EngineAccess;

const Canvas* canvasOf(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const Canvas* canvas = t->object().component<Canvas>()) return canvas;
    return nullptr;
}

bool takesPointer(const SceneObject& object) {
    if (object.component<Slider>()) return true;
    if (const Image* image = object.component<Image>())
        return image->isActiveAndEnabled() && image->raycastTarget;
    return object.component<Button>() != nullptr;
}

// A horizontal slider takes the value under the pointer: its rectangle's left edge is the
// least value, its right edge the most.
void slideTo(Slider& slider, Vec2 pointer) {
    const RectTransform* rect = slider.object().component<RectTransform>();
    if (!rect || !slider.isActiveAndEnabled()) return;
    const ScreenRect area = rect->screenRect();
    const float width = area.max.x - area.min.x;
    if (width <= 0) return;
    const float share = std::clamp((pointer.x - area.min.x) / width, 0.0f, 1.0f);
    const float value = slider.minValue + share * (slider.maxValue - slider.minValue);
    if (value != slider.value()) slider.setValue(value);
}

}  // namespace

void InterfaceSystem::add(RectTransform& rect) {
    if (RectAccess::drawOrder(rect) == 0) RectAccess::drawOrder(rect) = nextDrawOrder_++;
    if (std::find(rects_.begin(), rects_.end(), &rect) == rects_.end()) rects_.push_back(&rect);
}

void InterfaceSystem::remove(RectTransform& rect) {
    std::erase(rects_, &rect);
}

std::vector<ObjectRef> InterfaceSystem::raycast(Vec2 pixel) const {
    struct Hit {
        int sortOrder;
        std::uint64_t order;
        ObjectRef object;
    };
    std::vector<Hit> hits;
    for (const RectTransform* rect : rects_) {
        const SceneObject& object = rect->object();
        const Canvas* canvas = canvasOf(object);
        if (!canvas || !canvas->isActiveAndEnabled() || !takesPointer(object)) continue;
        if (rect->screenRect().contains(pixel))
            hits.push_back({canvas->sortOrder, RectAccess::drawOrder(*rect), object.ref()});
    }
    // Front-most first: higher canvases, then what is drawn later within a canvas.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return std::tie(a.sortOrder, a.order) > std::tie(b.sortOrder, b.order);
    });
    std::vector<ObjectRef> result;
    result.reserve(hits.size());
    for (const Hit& hit : hits)
        result.push_back(hit.object);
    return result;
}

SceneObject* InterfaceSystem::handlerFor(SceneObject* hit) const {
    for (SceneObject* object = hit; object;) {
        if (object->component<Button>() || object->component<PointerEvents>() || object->component<Slider>())
            return object;
        Transform* parent = object->transform().parent();
        object = parent ? &parent->object() : nullptr;
    }
    return hit;
}

void InterfaceSystem::update(const Input& input) {
    const Vec2 pointer = input.pointerPosition();
    std::vector<ObjectRef> hits = raycast(pointer);
    ObjectRef top = hits.empty() ? ObjectRef{} : ObjectRef(handlerFor(hits.front().get())->ref());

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
    // A slider follows the held button from the press to the release, so a press on its
    // track jumps there.
    if (input.key(keys::Mouse0) || input.keyDown(keys::Mouse0) || input.keyUp(keys::Mouse0))
        if (SceneObject* held = pressed_.get())
            if (Slider* slider = held->component<Slider>()) slideTo(*slider, pointer);
    if (input.key(keys::Mouse0) && !dragging_ && pressed_ && glm::length(pointer - pressedAt_) >= 5.0f) {
        dragging_ = true;
        world_.sendPointerEvent(*pressed_, World::PointerEvent::DragBegin);
    }
    if (input.keyUp(keys::Mouse0)) {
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

bool InterfaceSystem::click(std::string_view objectName) {
    ObjectRef target = world_.findByName(objectName);
    if (!target) return false;
    world_.sendPointerEvent(*handlerFor(target.get()), World::PointerEvent::Click);
    return true;
}

}  // namespace engine

}  // namespace orbivore
