#include "engine/rendering/rendering_system.h"

#include <algorithm>

namespace orbivore::engine {

RenderingSystem::RenderingSystem() {
    // The orb's look; a front end that draws supplies the program behind the name.
    registerShader({"Orb/OrbShader",
                    {"_Core", "_GlowThickness", "_Color", "_EdgeColor", "_GlowColor", "_NoiseColor",
                     "_Animation", "_Amount", "_Amplitude", "_Center", "_Radius"}});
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
