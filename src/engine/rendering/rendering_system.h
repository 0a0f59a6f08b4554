#pragma once
// The rendering service shared by the headless engine and the window: cameras, the screen
// size, the shader registry and property identifiers. Drawing itself belongs to a front end,
// which walks the live renderers and widgets; headless, nothing is drawn.

#include <map>
#include <string>
#include <vector>

#include "platform/render.h"

namespace orbivore::engine {

class RenderingSystem final : public Rendering {
public:
    RenderingSystem();

    Camera* mainCamera() override;
    Vec2 screenSize() const override { return screenSize_; }
    ShaderRef findShader(std::string_view name) const override;
    int propertyId(std::string_view name) override;

    void setScreenSize(Vec2 size) { screenSize_ = size; }
    void registerShader(Shader shader) override;
    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);

private:
    Vec2 screenSize_{1280, 720};
    std::vector<Camera*> cameras_;
    std::map<std::string, ShaderRef, std::less<>> shaders_;
};

}  // namespace orbivore::engine
