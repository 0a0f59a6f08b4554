#pragma once
// Draws the 3D world of a scene with a main 3D camera (engine/rendering/draw_view.h): clears
// to the camera's background, then draws every 3D renderer's shape as flat, lit faces through
// SDL's triangles. There is no depth buffer: faces turned away from the camera are left out,
// the rest are cut at the near plane and painted back to front, by the renderers' drawing
// order, then by the distance of each shape's centre (so a ground or a wall that things stand
// before takes a lower order). Faraway faces fade into the background.
//
// The interface is drawn over it by Renderer2D (WorldLayer::AlreadyDrawn).

#include <SDL.h>

#include <array>
#include <vector>

#include "desktop/painter.h"
#include "desktop/solid_mesh.h"
#include "engine/engine.h"

namespace orbivore::desktop {

class Renderer3D {
public:
    // The share of a face's colour that light from nowhere gives it.
    static constexpr float kAmbient = 0.4f;
    // Where the fog begins, as a share of the camera's far clip.
    static constexpr float kFogStart = 0.45f;

    Renderer3D(SDL_Renderer& renderer, bool snapToPixels);

    // Draws the 3D world of the engine's main 3D camera; nothing (not even the clearing)
    // without one. Gives the engine the renderer's size first if it differs.
    void draw(engine::Engine& engine);

private:
    struct Sun {
        Vec3 towardLight;
        Color color;
    };
    struct Face {
        std::array<SDL_FPoint, 8> points;
        int count = 0;
        SDL_Color color{};
        int order = 0;
        float distance = 0;
        int sequence = 0;  // the order it was made in, so that ties fall the same way each time
    };

    void drawMesh(const MeshRenderer& renderer, const Camera3D& camera, double time);
    Color lit(const Color& base, Vec3 normal) const;

    Painter painter_;
    Vec2 screen_{0, 0};
    float focal_ = 0;
    Color fog_{0, 0, 0, 1};
    float fogNear_ = 0, fogFar_ = 0;
    std::vector<Sun> suns_;
    // Scratch, kept from frame to frame so that drawing allocates nothing once grown.
    std::vector<SolidFace> solid_;
    std::vector<Face> faces_;
    std::vector<int> drawOrder_;
};

}  // namespace orbivore::desktop
