// Frame time of the desktop front end drawing a scene like the game's: the play field,
// 40 debris and 30 food circles, the orb through its shader with a light, and a few labels.
// It needs a display: tests/desktop/run-with-display.sh runs it on a virtual one if need be.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <random>
#include <string>

#include "desktop/desktop_window.h"
#include "desktop/orb_shader.h"
#include "desktop/renderer_2d.h"
#include "engine/engine.h"
#include "platform/render.h"
#include "platform/widgets.h"
#include "presentation/register_presentation.h"

namespace {

using namespace orbivore;

// Sets no shape kind, so the sprite keeps its default one; order 1 puts every circle below the
// orb, which has order 2.
void addCircle(engine::World& world, const std::string& name, Vec2 position, float radius, Color color) {
    SceneObject& object = world.createObject(name);
    object.transform().setPosition({position, 0});
    world.addComponent<Sprite>(object, [&](Sprite& sprite) {
        sprite.shape.radius = radius;
        sprite.color = color;
        sprite.order = 1;
    });
}

// Makes the label a child of the canvas. Both anchors are the same point, so the rect gets no
// extent from its parent and `size` alone gives it one: font size 28 makes it 320 by 42, and 44
// makes it 320 by 66.
void addLabel(engine::World& world, SceneObject& canvas, const std::string& text, Vec2 anchor, float size) {
    SceneObject& object = world.createObject(text, "Untagged", &canvas);
    world.addComponent<RectTransform>(object, [&](RectTransform& rect) {
        rect.anchorMin = rect.anchorMax = anchor;
        rect.size = {320, size * 1.5f};
    });
    world.addComponent<TextLabel>(object, [&](TextLabel& label) {
        label.text = text;
        label.fontSize = size;
    });
}

// Needs the presentation shaders registered beforehand, because the orb's material looks its
// shader up by name while the scene is built.
void buildArena(engine::Engine& engine) {
    engine::World& world = engine.world();
    SceneObject& cameraObject = world.createObject("Main Camera");
    cameraObject.transform().setPosition({0, 0, -10});
    world.addComponent<Camera>(cameraObject, [](Camera& camera) {
        camera.orthographicSize = 5;
        camera.background = {0.02f, 0.02f, 0.06f, 1};
    });
    SceneObject& field = world.createObject("Grille");
    world.addComponent<Sprite>(field, [](Sprite& sprite) {
        sprite.shape.kind = ShapeKind::Box;
        sprite.shape.size = {16, 9};
        sprite.color = {0.08f, 0.09f, 0.16f, 1};
    });

    // The fixed seed gives both renderers the same arena within one build. Centres are kept clear
    // of the field's edges: the largest debris reaches 7.5 + 0.4 = 7.9 of the half width 8, and 4
    // + 0.4 = 4.4 of the half height 4.5.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-7.5f, 7.5f), y(-4, 4), debrisSize(0.15f, 0.4f);
    for (int i = 0; i < 40; ++i)
        addCircle(world, "Debris", {x(random), y(random)}, debrisSize(random), {0.8f, 0.25f, 0.2f, 1});
    // Food draws from the same generator after the debris, so changing the debris count also moves
    // the food.
    for (int i = 0; i < 30; ++i)
        addCircle(world, "Food", {x(random), y(random)}, 0.1f, {0.3f, 1, 0.45f, 1});

    SceneObject& orb = world.createObject("Player");
    orb.transform().setLocalScale({1.5f, 1.5f, 1});
    Sprite& orbSprite = world.addComponent<Sprite>(orb, [](Sprite& sprite) { sprite.order = 2; });
    auto material = std::make_shared<Material>(engine.rendering().findShader(desktop::kOrbShaderName));
    material->setColor("_Color", {1, 0.95f, 0.8f, 1});
    material->setFloat("_Radius", 0.35f);
    orbSprite.setSharedMaterial(material);
    world.addComponent<Light>(orb, [](Light& light) {
        light.color = {0.4f, 0.7f, 1, 1};
        light.range = 3;
    });

    SceneObject& canvas = world.createObject("Canvas");
    world.addComponent<Canvas>(canvas);
    // Anchors at opposite corners with no size of its own stretch the canvas over its whole parent
    // area, which the labels' anchors are then fractions of.
    world.addComponent<RectTransform>(canvas, [](RectTransform& rect) {
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.size = {0, 0};
    });
    addLabel(world, canvas, "Score 1280", {0.15f, 0.93f}, 28);
    addLabel(world, canvas, "Time 42", {0.85f, 0.93f}, 28);
    addLabel(world, canvas, "ORBIVORE", {0.5f, 0.93f}, 44);
    addLabel(world, canvas, "Level 3", {0.5f, 0.05f}, 20);
}

void drawArena(benchmark::State& state, desktop::RendererKind kind) {
    desktop::WindowOptions options;
    options.renderer = kind;
    // With vsync on, presenting would wait for the display and the loop would measure its refresh
    // rate.
    options.vsync = false;
    auto window = desktop::DesktopWindow::open(options);
    if (!window) {
        state.SkipWithError(("No display could be had: " + window.error()).c_str());
        return;
    }
    engine::EngineConfig config;
    config.logToStderr = false;
    engine::Engine engine(config);
    registerPresentationShaders(engine.rendering());
    buildArena(engine);
    // Declared after the window it draws to, so it is destroyed before it.
    desktop::Renderer2D renderer(window.value());
    for (auto _ : state) {
        engine.runFrame(1.0f / 60);
        renderer.draw(engine);
        window.value().present();
    }
    // The library divides by CPU time here, as neither registration asks for real time: 600 frames
    // in 2 s of CPU time give 300.
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DesktopArenaFrameSoftware(benchmark::State& state) {
    drawArena(state, desktop::RendererKind::Software);
}
void BM_DesktopArenaFrameAccelerated(benchmark::State& state) {
    drawArena(state, desktop::RendererKind::Accelerated);
}
BENCHMARK(BM_DesktopArenaFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesktopArenaFrameAccelerated)->Unit(benchmark::kMillisecond);

}  // namespace
