/*
 * Paints one frame in layers: the world's shapes and orbs, the lights' glows added over them, the
 * interface, and the steered pointer's marker. Nothing is sorted here, so what is painted later
 * covers what came before. World points pass through View and interface rectangles through
 * toSdlRect; both turn the vertical axis over, since the engine counts upwards and SDL downwards.
 * Untextured shapes collect in painter_, while orbs, labels and pictures come from caches that
 * draw() ages once the frame is painted. points_ is a scratch list shared by the shape helpers, so
 * its contents last only until the next one runs.
 */
#include "desktop/renderer_2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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

    // With 72 pixels per unit on a 720-pixel-high screen, a point one unit above the centre gets y
    // = 72 + 360 = 432 counted from the bottom, which is 288 from the top.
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

// drawOrb dereferences the material without a check of its own, so it may be called only for
// renderers that pass this test.
bool isOrb(const Renderer& renderer) {
    const MaterialRef& material = renderer.sharedMaterial();
    return material && material->shader() && material->shader()->name == kOrbShaderName;
}

// The shape's own bounds, in its local units.
struct LocalBounds {
    Vec2 low{0, 0};
    Vec2 high{0, 0};
};

// drawOrb maps the unit square onto this box. A polygon's box grows from its first point; one
// without points gets an empty box at the origin, because front() needs at least one.
LocalBounds localBounds(const Shape& shape) {
    switch (shape.kind) {
        case ShapeKind::Circle:
        case ShapeKind::Ring:
            return {Vec2(-shape.radius), Vec2(shape.radius)};
        case ShapeKind::Box:
            return {-shape.size * 0.5f, shape.size * 0.5f};
        case ShapeKind::Polygon:
            break;
    }
    if (shape.points.empty()) return {};
    LocalBounds bounds{shape.points.front(), shape.points.front()};
    for (Vec2 p : shape.points) {
        bounds.low = glm::min(bounds.low, p);
        bounds.high = glm::max(bounds.high, p);
    }
    return bounds;
}

// An engine rectangle (origin bottom-left) in SDL's pixels (origin top-left).
SDL_FRect toSdlRect(const ScreenRect& rect, float screenHeight) {
    // SDL wants the top edge, which is the engine's max.y: a rectangle from y 20 to 60 on a
    // 720-pixel-high screen starts at 660 and is 40 high.
    return {rect.min.x, screenHeight - rect.max.y, rect.max.x - rect.min.x, rect.max.y - rect.min.y};
}

// Buttons as players expect them: lighter under the pointer, darker while held, faded
// when they cannot be pressed.
Color buttonTint(const Color& color, bool interactable, bool hovered, bool pressed) {
    if (!interactable) return {color.r * 0.78f, color.g * 0.78f, color.b * 0.78f, color.a * 0.5f};
    // A press darkens only while the element also counts as hovered; once the pointer has left, a
    // held button without focus shows its plain colour.
    if (hovered && pressed) return {color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, color.a};
    // The white it blends towards carries the button's own alpha, so a see-through button gets
    // lighter without getting more solid.
    if (hovered) return lerp(color, Color{1, 1, 1, color.a}, 0.2f);
    return color;
}

// The keyboard focus: the hover's light look, and a ring around the element so it shows on
// any background and on elements without an image.
constexpr Color kFocusRing{0.96f, 0.97f, 1, 0.95f};
constexpr float kFocusRingGap = 3;
constexpr float kFocusRingWidth = 3;

// The steered pointer's marker: a white ring in a dark one, readable on the dark field and
// on the bright orb alike, sized for a 720-pixel-high screen and grown with larger ones.
constexpr Color kSteeredPointerRing{1, 1, 1, 0.95f};
constexpr Color kSteeredPointerEdge{0.02f, 0.03f, 0.08f, 0.6f};
constexpr float kSteeredPointerRadius = 10;
constexpr float kSteeredPointerThickness = 2.5f;
constexpr float kSteeredPointerEdgeWidth = 1.5f;
constexpr float kSteeredPointerReferenceHeight = 720;

// Focus counts as hover here, so a focused button also takes the darker pressed look without the
// pointer on it.
bool lookHovered(const engine::InterfaceElement& element) {
    return element.hovered || element.focused;
}

// Sliders in the buttons' colours: a faint track, the filled part in the buttons' blue and a
// white handle, lighter under the pointer and darker while held.
constexpr Color kSliderTrack{0.6f, 0.68f, 0.85f, 0.35f};
constexpr Color kSliderFill{0.165f, 0.435f, 0.859f, 1};
constexpr Color kSliderHandle{0.93f, 0.95f, 1, 1};

// A fan of triangles from the centre (point 0) over the points 1 .. kHalfDiscSteps + 1.
constexpr int kHalfDiscSteps = 12;
// The first index of each triple stays at its initial 0, the centre. The triangles run from (0, 1,
// 2) to (0, 12, 13), so the point list must hold 14 points: the centre and 13 on the arc.
constexpr std::array<int, 3 * kHalfDiscSteps> kHalfDiscFan = [] {
    std::array<int, 3 * kHalfDiscSteps> fan{};
    for (int i = 0; i < kHalfDiscSteps; ++i) {
        fan[static_cast<std::size_t>(3 * i + 1)] = i + 1;
        fan[static_cast<std::size_t>(3 * i + 2)] = i + 2;
    }
    return fan;
}();

// A white disc whose alpha falls off towards the rim, so the vertex colour alone decides the
// light's tint. On failure the handle is null, and drawWorld then leaves the lights out.
TextureHandle makeGlowTexture(SDL_Renderer& renderer) {
    TextureHandle texture(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                            kGlowTextureSize, kGlowTextureSize));
    if (!texture) return texture;
    std::vector<std::uint32_t> pixels(kGlowTextureSize * kGlowTextureSize);
    for (int y = 0; y < kGlowTextureSize; ++y) {
        for (int x = 0; x < kGlowTextureSize; ++x) {
            // The half pixel samples pixel centres, which keeps the disc symmetric: x 0 gives
            // -0.984 and x 63 gives 0.984.
            const Vec2 p = (Vec2(x, y) + 0.5f) / (kGlowTextureSize * 0.5f) - 1.0f;
            // Distances beyond 1 are clamped, so the texture's corners are fully transparent and
            // no square edge shows. Halfway out the fade is 0.5, and its square gives an alpha of
            // 64.
            const float fade = 1 - clamp01(glm::length(p));
            const auto alpha = static_cast<std::uint32_t>(std::lround(fade * fade * 255));
            pixels[static_cast<std::size_t>(y * kGlowTextureSize + x)] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    // The last argument is the length of a row in bytes, four for each pixel.
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), kGlowTextureSize * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

Renderer2D::Renderer2D(SDL_Renderer& renderer, bool snapToPixels)
    : painter_(renderer, snapToPixels),
      orbs_(renderer),
      text_(renderer),
      pictures_(renderer),
      glow_(makeGlowTexture(renderer)) {}

// A software-rendered window turns on the painter's snapping to whole pixels.
Renderer2D::Renderer2D(const DesktopWindow& window)
    : Renderer2D(window.renderer(), window.softwareRendering()) {}

void Renderer2D::draw(engine::Engine& engine, WorldLayer world) {
    SDL_Renderer& renderer = painter_.renderer();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(&renderer, &width, &height);
    const Vec2 size(static_cast<float>(width), static_cast<float>(height));
    // The engine learns of a new output size before the view is fetched, since everything below
    // places itself by the view's screen size.
    if (size != engine.rendering().screenSize()) engine.rendering().setScreenSize(size);
    const engine::DrawView& view = engine.drawView();

    // Without the world layer the target is not cleared either, so the interface goes over
    // whatever is already there. With the layer but no camera, the screen turns black and no world
    // is drawn.
    if (world == WorldLayer::Draw) {
        const Camera* camera = view.camera();
        const Color background = camera ? camera->background : Color{0, 0, 0, 1};
        const SDL_Color clear = toSdlColor(background);
        SDL_SetRenderDrawColor(&renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(&renderer);
        if (camera) drawWorld(view, *camera);
    }
    drawInterface(view);
    if (const std::optional<Vec2> pointer = view.steeredPointer()) drawSteeredPointer(*pointer, size.y);
    // Nothing further down in this method flushes the batch, so the last fills, such as the
    // pointer's rings, would otherwise be left waiting.
    painter_.flush();
    ads_.draw(view.adOverlays(), view.screenSize().y);

    // Ageing comes after all drawing because it may free textures. A picture last drawn in frame
    // 10, for example, is dropped at the end of frame 131, when it has gone unused for more than
    // 120 frames.
    orbs_.endFrame();
    text_.endFrame();
    pictures_.endFrame();
    // The flag keeps a lasting text problem from being logged again every frame. Pictures need
    // none, because takeProblems() empties its list and a file that failed is not tried again.
    if (!text_.problem().empty() && !textProblemLogged_) {
        textProblemLogged_ = true;
        engine.log().warning("Text labels are not drawn: " + text_.problem());
    }
    for (const std::string& problem : pictures_.takeProblems())
        engine.log().warning(problem);
}

void Renderer2D::drawWorld(const engine::DrawView& drawView, const Camera& camera) {
    View view;
    view.screen = drawView.screenSize();
    view.center = Vec2(camera.transform().position());
    // The orthographic size is half the visible height: 5 on a 720-pixel-high screen gives 72
    // pixels per unit. A size of zero or less gives 0, which avoids the division, draws the
    // world's points onto the screen's centre and leaves the lights out.
    view.pixelsPerUnit = camera.orthographicSize > 0 ? view.screen.y / (2 * camera.orthographicSize) : 0;

    const double time = drawView.time();
    // The list's order is the paint order. Orbs are textured and flush the batch first, so shapes
    // before and after them keep their places.
    for (const ComponentRef<const Renderer>& renderer : drawView.renderers()) {
        if (renderer->effect && !effects_) continue;
        if (isOrb(*renderer))
            drawOrb(*renderer, view, time);
        else
            drawShape(*renderer, view);
    }

    painter_.flush();
    if (!glow_ || !effects_) return;
    for (const ComponentRef<const Light>& light : drawView.lights()) {
        // The range is in world units: 2 at 72 pixels per unit gives a glow reaching 144 pixels
        // from its centre.
        const float radius = light->range * view.pixelsPerUnit;
        if (radius <= 0 || light->intensity <= 0) continue;
        const SDL_FPoint center = view.toPixels(light->transform().position());
        // Intensity scales the colour and not the alpha, which stays 1 so that the texture alone
        // shapes the falloff. Channels above 1 are cut off in toSdlColor, so a very strong light
        // drifts towards white if its colour has some of each channel.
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
    // The material's colour multiplies the renderer's own, alpha included, so either of them can
    // make the shape vanish, and the mesh is then not built.
    if (material && material->has("_Color"))
        color = multiply(color, material->getColor("_Color", {1, 1, 1, 1}));
    if (color.a <= 0) return;

    const Mat4 toWorld = renderer.drawTransform();
    int segments = 0;
    if (renderer.shape.kind == ShapeKind::Circle || renderer.shape.kind == ShapeKind::Ring) {
        // The larger axis decides, so a stretched circle is smooth along its long side, and the
        // absolute value keeps mirrored shapes from getting a negative radius. A radius of 0.5
        // scaled by 2 at 72 pixels per unit gives 72 segments; 5 pixels are raised to 16, and 300
        // are cut to 96.
        const Vec3 scale = glm::abs(renderer.transform().worldScale());
        const float radiusPixels = renderer.shape.radius * std::max(scale.x, scale.y) * view.pixelsPerUnit;
        // About one step per pixel of radius keeps small circles cheap and large ones round.
        segments = std::clamp(static_cast<int>(std::ceil(radiusPixels)), 16, 96);
    }
    const Mesh mesh = meshFor(renderer.shape, segments);
    // Reusing the list is fine because fill() copies the points into its batch before it returns.
    points_.clear();
    for (Vec2 p : mesh.points)
        points_.push_back(view.toPixels(Vec3(toWorld * Vec4(p, 0, 1))));
    painter_.fill(points_, mesh.indices, toSdlColor(color));
}

// Stretches the orb's texture over the part of the shape's plane that the orb and its glow cover,
// so the quad moves, turns and scales with the renderer.
void Renderer2D::drawOrb(const Renderer& renderer, const View& view, double time) {
    const Material& material = *renderer.sharedMaterial();
    const OrbLook look = OrbLook::from(material, renderer.bounds());
    const LocalBounds bounds = localBounds(renderer.shape);
    const Mat4 toWorld = renderer.drawTransform();
    auto corner = [&](float u, float v) {
        // u and v may lie outside 0..1, where the glow spills over the shape: with bounds from -1
        // to 1, a u of 1.2 lands at 1.4.
        const Vec2 local = bounds.low + Vec2(u, v) * (bounds.high - bounds.low);
        return view.toPixels(Vec3(toWorld * Vec4(local, 0, 1)));
    };
    const Vec2 from = look.extentMin(), to = look.extentMax();
    // The larger v comes first: the texture's top row belongs at the top, and v grows upwards like
    // the world.
    const std::array<SDL_FPoint, 4> corners{corner(from.x, to.y), corner(to.x, to.y), corner(to.x, from.y),
                                            corner(from.x, from.y)};
    // Measured along the top edge and not across the screen, so a turned orb keeps its resolution:
    // corners 30 pixels apart across and 40 down give 50.
    const float width = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    // White leaves the texture's colours as they are, since the look is already worked into them.
    // Without a texture, the orb is left out of this frame.
    if (SDL_Texture* texture = orbs_.texture(material, look, width, time))
        painter_.texture(*texture, corners, SDL_Color{255, 255, 255, 255});
}

void Renderer2D::drawInterface(const engine::DrawView& view) {
    const float screenHeight = view.screenSize().y;
    // Within an element the label lies over the image and slider, and the focus ring over all
    // three; later elements cover earlier ones.
    for (const engine::InterfaceElement& element : view.interfaceElements()) {
        if (element.image) drawImage(element, screenHeight);
        if (element.slider) drawSlider(element, screenHeight);
        if (element.label) drawLabel(*element.label, element.rect, element.scale, screenHeight);
        if (element.focused) drawFocusRing(element.rect, screenHeight);
    }
}

void Renderer2D::drawFocusRing(const ScreenRect& rect, float screenHeight) {
    const SDL_FRect inner = toSdlRect(rect, screenHeight);
    const float gap = kFocusRingGap, width = kFocusRingWidth;
    // Gap and width add 6 pixels on each side, so an element of 100 by 40 gets an outer frame of
    // 112 by 52.
    const SDL_FRect outer{inner.x - gap - width, inner.y - gap - width, inner.w + 2 * (gap + width),
                          inner.h + 2 * (gap + width)};
    const SDL_Color color = toSdlColor(kFocusRing);
    painter_.fillRect({outer.x, outer.y, outer.w, width}, color);
    painter_.fillRect({outer.x, outer.y + outer.h - width, outer.w, width}, color);
    // The side bars stop short of the top and bottom ones, 46 high in a frame of 52. The ring is
    // slightly see-through, and corners covered twice would stand out.
    painter_.fillRect({outer.x, outer.y + width, width, outer.h - 2 * width}, color);
    painter_.fillRect({outer.x + outer.w - width, outer.y + width, width, outer.h - 2 * width}, color);
}

void Renderer2D::drawSteeredPointer(Vec2 pointer, float screenHeight) {
    // Smaller screens keep the full size: 480 high gives 1, while 1440 gives 2 and so a radius of
    // 20.
    const float grow = std::max(1.0f, screenHeight / kSteeredPointerReferenceHeight);
    const SDL_FPoint center{pointer.x, screenHeight - pointer.y};
    const float radius = kSteeredPointerRadius * grow;
    const float thickness = kSteeredPointerThickness * grow;
    const float edge = kSteeredPointerEdgeWidth * grow;
    // The dark ring goes first and the white one over it. Unscaled, it reaches from 11.5 in to 6
    // and the white one from 10 in to 7.5, which leaves 1.5 of dark on either side.
    fillRing(center, radius + edge, thickness + 2 * edge, toSdlColor(kSteeredPointerEdge));
    fillRing(center, radius, thickness, toSdlColor(kSteeredPointerRing));
}

void Renderer2D::drawImage(const engine::InterfaceElement& element, float screenHeight) {
    const Image& image = *element.image;
    Color color = image.color;
    if (element.button)
        color = buttonTint(color, element.button->interactable, lookHovered(element), element.pressed);
    const SDL_FRect box = toSdlRect(element.rect, screenHeight);
    if (image.picture) {
        const int width = static_cast<int>(std::lround(box.w));
        const int height = static_cast<int>(std::lround(box.h));
        // The colour tints the picture too, so button states show on it. Without a texture,
        // because the file cannot be read or a side rounds to zero, the plain rectangle below
        // takes its place.
        if (SDL_Texture* texture = pictures_.texture(*image.picture, width, height)) {
            painter_.texture(*texture, box, toSdlColor(color));
            return;
        }
    }
    painter_.fillRect(box, toSdlColor(color));
}

void Renderer2D::drawSlider(const engine::InterfaceElement& element, float screenHeight) {
    const engine::SliderTrack& parts = element.sliderTrack;
    const float barRadius = (parts.track.max.y - parts.track.min.y) * 0.5f;
    const SDL_FRect track = toSdlRect(parts.track, screenHeight);
    const SDL_FRect filled = toSdlRect(parts.filled, screenHeight);
    // The caps and the handle share this height, already turned into SDL's direction.
    const float middle = screenHeight - parts.handleCenter.y;
    // Round ends on the bar (half discs, so the see-through track is not covered twice), then
    // the handle over it.
    const SDL_Color trackColor = toSdlColor(kSliderTrack);
    painter_.fillRect(track, trackColor);
    // Only the right end is capped in the track's colour. The left cap below takes the fill's
    // colour even when the slider is at its lowest value.
    fillHalfDisc({track.x + track.w, middle}, barRadius, 1, trackColor);
    // Hover or focus changes the filled part, a press the handle: the fill's red goes from 0.165
    // to 0.332, the handle's from 0.93 to 0.744.
    const Color fill = lookHovered(element) ? lerp(kSliderFill, Color{1, 1, 1, 1}, 0.2f) : kSliderFill;
    painter_.fillRect(filled, toSdlColor(fill));
    fillHalfDisc({track.x, middle}, barRadius, -1, toSdlColor(fill));
    const Color handle =
        element.pressed ? Color{kSliderHandle.r * 0.8f, kSliderHandle.g * 0.8f, kSliderHandle.b * 0.8f, 1}
                        : kSliderHandle;
    fillCircle({parts.handleCenter.x, middle}, parts.handleRadius, toSdlColor(handle));
}

// `side` is 1 for a disc bulging to the right and -1 for one to the left; it mirrors the arc
// around the centre.
void Renderer2D::fillHalfDisc(SDL_FPoint center, float radius, float side, SDL_Color color) {
    if (radius <= 0) return;
    points_.assign(1, center);
    // Both ends are included, which gives the 13 arc points the fan expects. The angle runs from
    // -90 to 90 degrees, so step 0 lies above the centre, step 6 at the side and step 12 below.
    for (int i = 0; i <= kHalfDiscSteps; ++i) {
        const float angle = kPi * (static_cast<float>(i) / kHalfDiscSteps - 0.5f);
        points_.push_back({center.x + side * radius * std::cos(angle), center.y + radius * std::sin(angle)});
    }
    painter_.fill(points_, kHalfDiscFan, color);
}

void Renderer2D::fillCircle(SDL_FPoint center, float radius, SDL_Color color) {
    if (radius <= 0) return;
    // The kind is left unset, so this relies on a new Shape being a circle.
    Shape circle;
    circle.radius = radius;
    const Mesh mesh = meshFor(circle, std::clamp(static_cast<int>(std::ceil(radius)), 16, 96));
    points_.clear();
    for (Vec2 p : mesh.points)
        points_.push_back({center.x + p.x, center.y - p.y});
    painter_.fill(points_, mesh.indices, color);
}

// `radius` is the outer edge, and the thickness goes inwards from it. Zero or negative values draw
// nothing.
void Renderer2D::fillRing(SDL_FPoint center, float radius, float thickness, SDL_Color color) {
    if (radius <= 0 || thickness <= 0) return;
    Shape ring;
    ring.kind = ShapeKind::Ring;
    ring.radius = radius;
    ring.thickness = thickness;
    const Mesh mesh = meshFor(ring, std::clamp(static_cast<int>(std::ceil(radius)), 16, 96));
    points_.clear();
    for (Vec2 p : mesh.points)
        points_.push_back({center.x + p.x, center.y - p.y});
    painter_.fill(points_, mesh.indices, color);
}

void Renderer2D::drawLabel(const TextLabel& label, const ScreenRect& rect, float scale, float screenHeight) {
    const int pixelSize = static_cast<int>(std::lround(label.fontSize * scale));
    const float rectWidth = rect.max.x - rect.min.x;
    const float rectHeight = rect.max.y - rect.min.y;
    // The weight goes by the size before scaling, so a label looks the same on each screen: size
    // 30 at scale 2 is 60 pixels high but stays regular.
    const FontWeight weight = label.fontSize >= kHeadlineSize ? FontWeight::Bold : FontWeight::Regular;
    const TextCache::Text* text =
        text_.text(label.text, pixelSize, static_cast<int>(std::lround(rectWidth)), label.align, weight);
    if (!text) return;

    const auto width = static_cast<float>(text->width);
    const auto height = static_cast<float>(text->height);
    float left = rect.min.x;
    // Text of 120 pixels in a 200-pixel rectangle starts 40 in. Text wider than the rectangle
    // gives a negative offset and sticks out equally on both sides; right-aligned text sticks out
    // on the left.
    if (label.align == TextAlign::Center) left = rect.min.x + (rectWidth - width) * 0.5f;
    if (label.align == TextAlign::Right) left = rect.max.x - width;
    // The rectangle's upper edge in SDL's direction, plus half the spare height to centre the
    // text.
    const float top = screenHeight - rect.max.y + (rectHeight - height) * 0.5f;
    // Whole pixels keep the glyphs sharp.
    left = std::round(left);
    const float topRounded = std::round(top);
    // The label's channels already are eight-bit values, so they skip toSdlColor, which expects
    // 0..1.
    painter_.texture(*text->texture, SDL_FRect{left, topRounded, width, height},
                     SDL_Color{label.color.r, label.color.g, label.color.b, label.color.a});
}

void Renderer2D::drawOverlay(std::string_view line) {
    constexpr int kOverlayTextSize = 16;
    constexpr float kMargin = 8;
    const TextCache::Text* text = text_.text(line, kOverlayTextSize, 0, TextAlign::Left, FontWeight::Regular);
    if (!text) return;
    const auto width = static_cast<float>(text->width);
    const auto height = static_cast<float>(text->height);
    // The box is the text plus a margin on each side, 116 by 36 for text of 100 by 20. It is only
    // batched here; texture() flushes it before copying the text, which therefore lies on top.
    painter_.fillRect(SDL_FRect{0, 0, width + 2 * kMargin, height + 2 * kMargin}, SDL_Color{0, 0, 0, 170});
    painter_.texture(*text->texture, SDL_FRect{kMargin, kMargin, width, height},
                     SDL_Color{255, 255, 255, 255});
    painter_.flush();
}

}  // namespace orbivore::desktop
