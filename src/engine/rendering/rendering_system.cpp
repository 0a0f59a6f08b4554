#include "engine/rendering/rendering_system.h"

#include <algorithm>

namespace orbivore::engine {

RenderingSystem::RenderingSystem() {
    // The engine's own: what a renderer's material starts from. The game registers its
    // shaders at start-up; a front end that draws supplies the programs behind their names.
    registerShader({"Sprite/Flat", {"_Color"}});
}

Camera* RenderingSystem::mainCamera() {
    for (Camera* camera : cameras_)
        if (camera->main && camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

ShaderRef RenderingSystem::findShader(std::string_view name) const {
    auto it = shaders_.find(name);
    return it == shaders_.end() ? nullptr : it->second;
}

int RenderingSystem::propertyId(std::string_view name) {
    return shaderPropertyId(name);
}

void RenderingSystem::registerShader(Shader shader) {
    std::string name = shader.name;
    shaders_[name] = std::make_shared<const Shader>(std::move(shader));
}

void RenderingSystem::addCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderingSystem::removeCamera(Camera& camera) {
    std::erase(cameras_, &camera);
}

}  // namespace orbivore::engine
