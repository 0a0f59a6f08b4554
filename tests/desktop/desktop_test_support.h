#pragma once
// Shared pieces of the desktop tests: a small window (skipping the test when no display
// can be had), reading back what was drawn, and building scenes in code.

#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "desktop/desktop_window.h"
#include "desktop/renderer_2d.h"
#include "support/test_engine.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace orbivore::testing {

inline constexpr int kWindowWidth = 320;
inline constexpr int kWindowHeight = 240;

// What the renderer holds, pixel by pixel, in SDL's rows (top first).
class Pixels {
public:
    explicit Pixels(SDL_Renderer& renderer) {
        SDL_GetRendererOutputSize(&renderer, &width_, &height_);
        data_.resize(static_cast<std::size_t>(width_ * height_));
        SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, data_.data(), width_ * 4);
    }
    int width() const { return width_; }
    int height() const { return height_; }
    Color32 at(int column, int row) const {
        const std::uint32_t p = data_[static_cast<std::size_t>(row * width_ + column)];
        return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                static_cast<std::uint8_t>(p), 255};
    }
    // The pixel under an engine pixel position (origin bottom-left).
    Color32 atEngine(Vec2 pixel) const {
        return at(static_cast<int>(std::floor(pixel.x)), static_cast<int>(std::floor(height_ - pixel.y)));
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> data_;
};

inline bool near(Color32 actual, Color32 expected, int tolerance = 3) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

inline std::string describe(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Mesa's graphics drivers keep a few allocations for the life of the process, and once
// they are unloaded the leak checker cannot even name them. While this lives, the calling
// thread's allocations are not leak-checked; the software renderer's tests check ours.
class DriverLeaksIgnored {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverLeaksIgnored() {
        __lsan_disable();
    }
    ~DriverLeaksIgnored() {
        __lsan_enable();
    }
#else
    DriverLeaksIgnored() = default;
#endif
    DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
    DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;
};

// A test with a small window of its own and a headless engine to draw from, configured as
// `content` says (no named buttons or axes by default).
class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(engine::ContentConfiguration content = {}) : game_(1, std::move(content)) {}
    void SetUp() override { openWindow(desktop::RendererKind::Software); }

    void openWindow(desktop::RendererKind kind) {
        desktop::WindowOptions options;
        options.width = kWindowWidth;
        options.height = kWindowHeight;
        options.renderer = kind;
        options.vsync = false;
        auto opened = desktop::DesktopWindow::open(options);
        if (!opened) GTEST_SKIP() << "No display could be had: " << opened.error();
        window_.emplace(std::move(opened).value());
        // Lets the window's own start-up events pass before the test sends its own.
        for (int i = 0; i < 3; ++i)
            window_->poll(game_.engine());
        renderer_.emplace(*window_);
    }

    desktop::DesktopWindow& window() { return *window_; }
    // Draws the engine's frame and reads it back.
    Pixels draw() {
        renderer_->draw(game_.engine());
        return Pixels(window_->renderer());
    }
    // Runs one frame with this input.
    void frame(const engine::InputFrame& input = {}) { game_.frame(1.0f / 60, input); }

    Camera& camera(Vec3 position, float halfHeight, Color background) {
        SceneObject& o = game_.object("Main Camera");
        o.transform().setPosition(position);
        return game_.add<Camera>(o, [&](Camera& c) {
            c.orthographicSize = halfHeight;
            c.background = background;
        });
    }
    Sprite& shape(std::string name, Vec3 position, Shape form, Color color, int order = 0) {
        SceneObject& o = game_.object(std::move(name));
        o.transform().setPosition(position);
        return game_.add<Sprite>(o, [&](Sprite& s) {
            s.shape = std::move(form);
            s.color = color;
            s.order = order;
        });
    }
    static Shape circle(float radius) {
        Shape s;
        s.radius = radius;
        return s;
    }
    static Shape box(Vec2 size) {
        Shape s;
        s.kind = ShapeKind::Box;
        s.size = size;
        return s;
    }
    // A canvas over the whole screen and one element in its middle, offset by `offset`.
    SceneObject& element(std::string name, Vec2 size, Vec2 offset = {0, 0}) {
        if (!canvas_) {
            canvas_ = &game_.object("Canvas");
            game_.add<Canvas>(*canvas_);
            game_.add<RectTransform>(*canvas_, [](RectTransform& r) {
                r.anchorMin = {0, 0};
                r.anchorMax = {1, 1};
                r.size = {0, 0};
            });
        }
        SceneObject& o = game_.object(std::move(name), "Untagged", true, canvas_);
        game_.add<RectTransform>(o, [&](RectTransform& r) {
            r.size = size;
            r.anchoredPosition = offset;
        });
        return o;
    }

    TestEngine game_;
    std::optional<desktop::DesktopWindow> window_;
    std::optional<desktop::Renderer2D> renderer_;
    SceneObject* canvas_ = nullptr;
};

}  // namespace orbivore::testing
