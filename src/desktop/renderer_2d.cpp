#include "desktop/renderer_2d.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "desktop/desktop_window.h"
#include "desktop/shape_mesh.h"
#include "platform/widgets.h"

namespace orbivore::desktop {

// The main camera's mapping from world units to SDL pixels (origin top-left). It is the
// formula of Camera::worldToScreen with the vertical axis turned over.
struct Renderer2D::View {
    Vec2 center{0, 0};
    float pixelsPerUnit = 0;
    Vec2 screen{0, 0};

    SDL_FPoint toPixels(Vec3 world) const {
        const float x = (world.x - center.x) * pixelsPerUnit + screen.x * 0.5f;
        const float y = (world.y - center.y) * pixelsPerUnit + screen.y * 0.5f;
        return {x, screen.y - y};
    }
};

namespace {

constexpr int kGlowTextureSize = 64;
constexpr float kHeadlineSize = 40;  // labels this large read better bold

Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool isOrb(const Renderer& renderer) {
    const MaterialRef& material = renderer.sharedMaterial();
    return material && material->shader() && material->shader()->name == kOrbShaderName;
}

// The shape's own bounds, in its local units: the lowest and the highest corner.
std::pair<Vec2, Vec2> localBounds(const Shape& shape) {
    switch (shape.kind) {
        case ShapeKind::Circle:
        case ShapeKind::Ring:
            return {Vec2(-shape.radius), Vec2(shape.radius)};
        case ShapeKind::Box:
            return {-shape.size * 0.5f, shape.size * 0.5f};
        case ShapeKind::Polygon:
            break;
    }
    if (shape.points.empty()) return {Vec2(0), Vec2(0)};
    Vec2 low = shape.points.front(), high = low;
    for (Vec2 p : shape.points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return {low, high};
}

const Canvas* canvasOf(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const Canvas* canvas = t->object().component<Canvas>()) return canvas;
    return nullptr;
}

// The object that gets the pointer's events for a hit: the element itself or the nearest
// parent with a button or pointer events, as the interface system decides.
const SceneObject* pointerTarget(const SceneObject* hit) {
    for (const SceneObject* object = hit; object;) {
        if (object->component<Button>() || object->component<PointerEvents>() || object->component<Slider>())
            return object;
        const Transform* parent = object->transform().parent();
        object = parent ? &parent->object() : nullptr;
    }
    return hit;
}

// Buttons as players expect them: lighter under the pointer, darker while held, faded
// when they cannot be pressed.
Color buttonTint(const Color& color, bool interactable, bool hovered, bool held) {
    if (!interactable) return {color.r * 0.78f, color.g * 0.78f, color.b * 0.78f, color.a * 0.5f};
    if (hovered && held) return {color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, color.a};
    if (hovered) return lerp(color, Color{1, 1, 1, color.a}, 0.2f);
    return color;
}

// A slider's look: a thin track across the middle of its rectangle, filled up to the value,
// and a round knob there that lights up under the pointer.
constexpr Color kSliderTrack{1, 1, 1, 0.22f};
constexpr Color kSliderFill{0.24f, 0.65f, 1, 1};
constexpr Color kSliderKnob{0.92f, 0.95f, 1, 1};

TextureHandle makeGlowTexture(SDL_Renderer& renderer) {
    TextureHandle texture(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                            kGlowTextureSize, kGlowTextureSize));
    if (!texture) return texture;
    std::vector<std::uint32_t> pixels(kGlowTextureSize * kGlowTextureSize);
    for (int y = 0; y < kGlowTextureSize; ++y) {
        for (int x = 0; x < kGlowTextureSize; ++x) {
            const Vec2 p = (Vec2(x, y) + 0.5f) / (kGlowTextureSize * 0.5f) - 1.0f;
            const float fade = 1 - clamp01(glm::length(p));
            const auto alpha = static_cast<std::uint32_t>(std::lround(fade * fade * 255));
            pixels[static_cast<std::size_t>(y * kGlowTextureSize + x)] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), kGlowTextureSize * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

Renderer2D::Renderer2D(SDL_Renderer& renderer, bool snapToPixels)
    : painter_(renderer, snapToPixels), orbs_(renderer), text_(renderer), glow_(makeGlowTexture(renderer)) {}

Renderer2D::Renderer2D(const DesktopWindow& window)
    : Renderer2D(window.renderer(), window.softwareRendering()) {}

void Renderer2D::draw(engine::Engine& engine) {
    SDL_Renderer& renderer = painter_.renderer();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(&renderer, &width, &height);
    const Vec2 size(static_cast<float>(width), static_cast<float>(height));
    if (size != engine.rendering().screenSize()) engine.rendering().setScreenSize(size);

    std::vector<Renderer*> renderers;
    std::vector<Light*> lights;
    std::vector<RectTransform*> rects;
    engine.world().forEachLiveComponent([&](Component& component) {
        if (!component.isActiveAndEnabled()) return;
        if (auto* shape = dynamic_cast<Renderer*>(&component))
            renderers.push_back(shape);
        else if (auto* light = dynamic_cast<Light*>(&component))
            lights.push_back(light);
        else if (auto* rect = dynamic_cast<RectTransform*>(&component))
            rects.push_back(rect);
    });

    const Camera* camera = engine.rendering().mainCamera();
    const Color background = camera ? camera->background : Color{0, 0, 0, 1};
    const SDL_Color clear = toSdlColor(background);
    SDL_SetRenderDrawColor(&renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(&renderer);
    if (camera) drawWorld(engine, *camera, renderers, lights);
    drawCanvases(engine, rects);
    painter_.flush();

    orbs_.endFrame();
    text_.endFrame();
    if (!text_.problem().empty() && !textProblemLogged_) {
        textProblemLogged_ = true;
        engine.log().warning("Text labels are not drawn: " + text_.problem());
    }
}

void Renderer2D::drawWorld(engine::Engine& engine, const Camera& camera,
                           const std::vector<Renderer*>& renderers, const std::vector<Light*>& lights) {
    View view;
    view.screen = engine.rendering().screenSize();
    view.center = Vec2(camera.transform().position());
    view.pixelsPerUnit = camera.orthographicSize > 0 ? view.screen.y / (2 * camera.orthographicSize) : 0;

    // Higher orders draw later; equal orders keep creation order.
    std::vector<Renderer*> sorted = renderers;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Renderer* a, const Renderer* b) { return a->order < b->order; });
    const double time = engine.clock().time();
    for (const Renderer* renderer : sorted) {
        if (isOrb(*renderer))
            drawOrb(*renderer, view, time);
        else
            drawShape(*renderer, view);
    }

    painter_.flush();
    if (!glow_) return;
    for (const Light* light : lights) {
        const float radius = light->range * view.pixelsPerUnit;
        if (radius <= 0 || light->intensity <= 0) continue;
        const SDL_FPoint center = view.toPixels(light->transform().position());
        const Color strength = light->color * (light->intensity * kLightStrength);
        const SDL_Color tint = toSdlColor({strength.r, strength.g, strength.b, 1});
        painter_.texture(*glow_,
                         {{{center.x - radius, center.y - radius},
                           {center.x + radius, center.y - radius},
                           {center.x + radius, center.y + radius},
                           {center.x - radius, center.y + radius}}},
                         tint);
    }
}

void Renderer2D::drawShape(const Renderer& renderer, const View& view) {
    Color color = renderer.color;
    const MaterialRef& material = renderer.sharedMaterial();
    if (material && material->has("_Color"))
        color = multiply(color, material->getColor("_Color", {1, 1, 1, 1}));
    if (color.a <= 0) return;

    const Mat4 toWorld = renderer.drawTransform();
    int segments = 0;
    if (renderer.shape.kind == ShapeKind::Circle || renderer.shape.kind == ShapeKind::Ring) {
        const Vec3 scale = glm::abs(renderer.transform().worldScale());
        const float radiusPixels = renderer.shape.radius * std::max(scale.x, scale.y) * view.pixelsPerUnit;
        // About one step per pixel of radius keeps small circles cheap and large ones round.
        segments = std::clamp(static_cast<int>(std::ceil(radiusPixels)), 16, 96);
    }
    const Mesh mesh = meshFor(renderer.shape, segments);
    points_.clear();
    for (Vec2 p : mesh.points)
        points_.push_back(view.toPixels(Vec3(toWorld * Vec4(p, 0, 1))));
    painter_.fill(points_, mesh.indices, toSdlColor(color));
}

void Renderer2D::drawOrb(const Renderer& renderer, const View& view, double time) {
    const Material& material = *renderer.sharedMaterial();
    const OrbLook look = OrbLook::from(material, renderer.bounds());
    const auto [low, high] = localBounds(renderer.shape);
    const Mat4 toWorld = renderer.drawTransform();
    // Copied in: clang 14 cannot capture structured bindings.
    auto corner = [&, low = low, high = high](float u, float v) {
        const Vec2 local = low + Vec2(u, v) * (high - low);
        return view.toPixels(Vec3(toWorld * Vec4(local, 0, 1)));
    };
    const Vec2 from = look.extentMin(), to = look.extentMax();
    const std::array<SDL_FPoint, 4> corners{corner(from.x, to.y), corner(to.x, to.y), corner(to.x, from.y),
                                            corner(from.x, from.y)};
    const float width = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    if (SDL_Texture* texture = orbs_.texture(material, look, width, time))
        painter_.texture(*texture, corners, SDL_Color{255, 255, 255, 255});
}

void Renderer2D::drawCanvases(engine::Engine& engine, const std::vector<RectTransform*>& rects) {
    struct Layer {
        const Canvas* canvas;
        std::vector<const RectTransform*> rects;
    };
    std::vector<Layer> layers;
    std::map<const Canvas*, std::size_t> layerOf;
    for (const RectTransform* rect : rects) {
        const Canvas* canvas = canvasOf(rect->object());
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        auto [it, added] = layerOf.try_emplace(canvas, layers.size());
        if (added) layers.push_back({canvas, {}});
        layers[it->second].rects.push_back(rect);
    }
    if (layers.empty()) return;
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.canvas->sortOrder < b.canvas->sortOrder;
    });

    const Input& input = engine.input();
    const std::vector<ObjectRef> hits = engine.ui().raycast(input.pointerPosition());
    const SceneObject* hovered = hits.empty() ? nullptr : pointerTarget(hits.front().get());
    const bool held = input.key(keys::Mouse0);
    const float screenHeight = engine.rendering().screenSize().y;

    for (const Layer& layer : layers) {
        for (const RectTransform* rect : layer.rects) {
            const SceneObject& object = rect->object();
            const ScreenRect area = rect->screenRect();
            const Image* image = object.component<Image>();
            if (image && image->isActiveAndEnabled()) {
                Color color = image->color;
                if (const Button* button = object.component<Button>(); button && button->isActiveAndEnabled())
                    color = buttonTint(color, button->interactable, hovered == &object, held);
                const SDL_FRect box{area.min.x, screenHeight - area.max.y, area.max.x - area.min.x,
                                    area.max.y - area.min.y};
                painter_.fillRect(box, toSdlColor(color));
            }
            const Slider* slider = object.component<Slider>();
            if (slider && slider->isActiveAndEnabled())
                drawSlider(*slider, area, screenHeight, hovered == &object);
            const TextLabel* label = object.component<TextLabel>();
            if (label && label->isActiveAndEnabled()) drawLabel(*label, area, screenHeight);
        }
    }
}

void Renderer2D::drawSlider(const Slider& slider, const ScreenRect& rect, float screenHeight, bool hovered) {
    const float width = rect.max.x - rect.min.x;
    const float height = rect.max.y - rect.min.y;
    if (width <= 0 || height <= 0) return;
    const float range = slider.maxValue - slider.minValue;
    const float share = range != 0 ? clamp01((slider.value() - slider.minValue) / range) : 0;
    const float middle = screenHeight - (rect.min.y + rect.max.y) * 0.5f;  // SDL rows go down
    const float trackHeight = std::max(6.0f, height * 0.22f);
    const float trackTop = middle - trackHeight * 0.5f;
    painter_.fillRect({rect.min.x, trackTop, width, trackHeight}, toSdlColor(kSliderTrack));
    painter_.fillRect({rect.min.x, trackTop, width * share, trackHeight}, toSdlColor(kSliderFill));

    Shape knob;
    knob.radius = std::max(8.0f, height * 0.38f) * (hovered ? 1.12f : 1.0f);
    const Mesh mesh = meshFor(knob, 32);
    const SDL_FPoint center{rect.min.x + width * share, middle};
    points_.clear();
    for (Vec2 p : mesh.points)
        points_.push_back({center.x + p.x, center.y - p.y});
    const Color colour = hovered ? Color{1, 1, 1, 1} : kSliderKnob;
    painter_.fill(points_, mesh.indices, toSdlColor(colour));
}

void Renderer2D::drawLabel(const TextLabel& label, const ScreenRect& rect, float screenHeight) {
    const int pixelSize = static_cast<int>(std::lround(label.fontSize));
    const float rectWidth = rect.max.x - rect.min.x;
    const float rectHeight = rect.max.y - rect.min.y;
    const FontWeight weight = label.fontSize >= kHeadlineSize ? FontWeight::Bold : FontWeight::Regular;
    const TextCache::Text* text =
        text_.text(label.text, pixelSize, static_cast<int>(std::lround(rectWidth)), label.align, weight);
    if (!text) return;

    const auto width = static_cast<float>(text->width);
    const auto height = static_cast<float>(text->height);
    float left = rect.min.x;
    if (label.align == TextAlign::Center) left = rect.min.x + (rectWidth - width) * 0.5f;
    if (label.align == TextAlign::Right) left = rect.max.x - width;
    const float top = screenHeight - rect.max.y + (rectHeight - height) * 0.5f;
    // Whole pixels keep the glyphs sharp.
    left = std::round(left);
    const float topRounded = std::round(top);
    painter_.texture(*text->texture,
                     {{{left, topRounded},
                       {left + width, topRounded},
                       {left + width, topRounded + height},
                       {left, topRounded + height}}},
                     SDL_Color{label.color.r, label.color.g, label.color.b, label.color.a});
}

}  // namespace orbivore::desktop
