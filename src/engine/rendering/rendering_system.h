#pragma once
// The rendering service shared by the headless engine and the window: the screen size, the
// shader registry, property identifiers, the content's pictures, and what there is to draw.
//
// Cameras, renderers and lights (2D and 3D) join the system as they are enabled and leave as they are
// disabled, so the drawing never searches the world for them. They are held by handles, in
// the orders the drawing needs: renderers by drawing order, then creation order; lights by
// creation order; cameras as they were enabled. Drawing itself belongs to a front end (see
// engine/rendering/draw_view.h); headless, nothing is drawn.

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/rendering/picture_catalogue.h"
#include "engine/result.h"
#include "platform/render.h"
#include "platform/render3d.h"

namespace orbivore::engine {

class RenderingSystem final : public Rendering {
public:
    RenderingSystem();

    Camera* mainCamera() override;
    Vec2 screenSize() const override { return screenSize_; }
    ShaderRef findShader(std::string_view name) const override;
    int propertyId(std::string_view name) override;
    PictureRef findPicture(std::string_view name) const override { return pictures_.find(name); }
    RenderQualityControl& quality() override;
    // The engine sets the quality settings' owner before any component runs.
    void setQuality(RenderQualityControl& quality) { quality_ = &quality; }

    void setScreenSize(Vec2 size) { screenSize_ = size; }
    void registerShader(Shader shader) override;
    // Reads the picture names of the content's picture folder (see PictureCatalogue).
    Result<void> loadPictures(const std::filesystem::path& folder);
    const PictureCatalogue& pictures() const { return pictures_; }

    void add(Camera& camera);
    void remove(Camera& camera);
    void add(Renderer& renderer);
    void remove(Renderer& renderer);
    void add(Light& light);
    void remove(Light& light);
    void add(Camera3D& camera);
    void remove(Camera3D& camera);
    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    // The first enabled 3D camera marked main, or null: then the scene is drawn in 2D.
    const Camera3D* mainCamera3D() const;
    // The 3D renderers, in creation order (a front end sorts them by depth).
    std::span<const ComponentRef<const MeshRenderer>> meshes() const { return meshes_; }

    // The renderers to draw, in drawing order, then creation order. A renderer's order may
    // change at any time, so the list is put back in order here when it has to be.
    std::span<const ComponentRef<const Renderer>> renderers();
    std::span<const ComponentRef<const Light>> lights() const { return lights_; }

private:
    Vec2 screenSize_{1280, 720};
    std::vector<ComponentRef<Camera>> cameras_;
    std::vector<ComponentRef<const Renderer>> renderers_;
    std::vector<ComponentRef<const Light>> lights_;
    std::vector<ComponentRef<const Camera3D>> cameras3D_;
    std::vector<ComponentRef<const MeshRenderer>> meshes_;
    std::map<std::string, ShaderRef, std::less<>> shaders_;
    PictureCatalogue pictures_;
    RenderQualityControl* quality_ = nullptr;  // the engine's, which outlives every component
};

}  // namespace orbivore::engine
