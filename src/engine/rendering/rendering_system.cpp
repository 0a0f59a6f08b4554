/*
 * Keeps the lists of enabled cameras, renderers, lights and meshes, together with the shader
 * registry and the picture names. Components call add and remove from their enable and disable
 * hooks; a front end then reads the sorted lists. Cameras stay in the order they were enabled, the
 * rest are inserted by creation order, with a 2D renderer's drawing order ahead of that. Since a
 * drawing order can change after insertion, renderers() checks the sorting each time it is called.
 */
#include "engine/rendering/rendering_system.h"

#include <algorithm>
#include <cassert>
#include <tuple>

#include "engine/world/engine_access.h"

namespace orbivore::engine {

namespace {

// Drawing order, then creation order.
bool drawsBefore(const ComponentRef<const Renderer>& a, const ComponentRef<const Renderer>& b) {
    return std::make_tuple(a->order, access::creationOrder(*a)) <
           std::make_tuple(b->order, access::creationOrder(*b));
}

// Puts `handle` after everything that does not draw after it, searching from the back: new
// components usually come last in creation order, so this is a step or two, and the list
// stays sorted.
template <class T, class Before>
void insertSorted(std::vector<ComponentRef<T>>& list, ComponentRef<T> handle, Before before) {
    auto it = list.end();
    // Equal entries stop the walk, so a new one lands behind its equals.
    while (it != list.begin() && before(handle, *std::prev(it)))
        --it;
    list.insert(it, std::move(handle));
}

template <class T>
void eraseHandle(std::vector<ComponentRef<T>>& list, const Component& component) {
    // Found by address and not by sort key, since a renderer's order may have changed since it was
    // inserted. A component that is not listed is left alone.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& handle) { return handle.get() == &component; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

RenderingSystem::RenderingSystem() {
    // The engine's own: what a renderer's material starts from. The game registers its
    // shaders at start-up; a front end that draws supplies the programs behind their names.
    registerShader({"Sprite/Flat", {"_Color"}});
}

RenderQualityControl& RenderingSystem::quality() {
    // Calling this before setQuality stops at the assert in debug builds.
    assert(quality_ && "the engine gives the rendering its quality settings when it is made");
    return *quality_;
}

Camera* RenderingSystem::mainCamera() {
    // Of several cameras marked main, the one enabled first wins. Disabling it hands the view to
    // the next, and empty handles are passed over.
    for (const ComponentRef<Camera>& camera : cameras_)
        if (camera && camera->main) return camera.get();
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
    // Copied out first, because the shader it comes from is moved away on the next line.
    // Registering a name again replaces the shader later lookups find.
    std::string name = shader.name;
    shaders_[name] = std::make_shared<const Shader>(std::move(shader));
}

Result<void> RenderingSystem::loadPictures(const std::filesystem::path& folder) {
    // TRY returns before the assignment when reading fails, so the earlier catalogue stays in
    // place.
    pictures_ = TRY(PictureCatalogue::read(folder));
    return {};
}

void RenderingSystem::add(Camera& camera) {
    // Adding a camera that is already listed changes nothing, and it keeps its place in the order.
    if (std::none_of(cameras_.begin(), cameras_.end(), [&](const auto& c) { return c.get() == &camera; }))
        cameras_.emplace_back(camera.objectRef(), &camera);
}

void RenderingSystem::remove(Camera& camera) {
    eraseHandle(cameras_, camera);
}

void RenderingSystem::add(Renderer& renderer) {
    insertSorted(renderers_, ComponentRef<const Renderer>(renderer.objectRef(), &renderer), drawsBefore);
}

void RenderingSystem::remove(Renderer& renderer) {
    eraseHandle(renderers_, renderer);
}

void RenderingSystem::add(Light& light) {
    insertSorted(
        lights_, ComponentRef<const Light>(light.objectRef(), &light),
        [](const auto& a, const auto& b) { return access::creationOrder(*a) < access::creationOrder(*b); });
}

void RenderingSystem::remove(Light& light) {
    eraseHandle(lights_, light);
}

void RenderingSystem::add(Camera3D& camera) {
    if (std::none_of(cameras3D_.begin(), cameras3D_.end(), [&](const auto& c) { return c.get() == &camera; }))
        cameras3D_.emplace_back(camera.objectRef(), &camera);
}

void RenderingSystem::remove(Camera3D& camera) {
    eraseHandle(cameras3D_, camera);
}

const Camera3D* RenderingSystem::mainCamera3D() const {
    for (const ComponentRef<const Camera3D>& camera : cameras3D_)
        if (camera && camera->main) return camera.get();
    return nullptr;
}

void RenderingSystem::add(MeshRenderer& renderer) {
    insertSorted(
        meshes_, ComponentRef<const MeshRenderer>(renderer.objectRef(), &renderer),
        [](const auto& a, const auto& b) { return access::creationOrder(*a) < access::creationOrder(*b); });
}

void RenderingSystem::remove(MeshRenderer& renderer) {
    eraseHandle(meshes_, renderer);
}

std::span<const ComponentRef<const Renderer>> RenderingSystem::renderers() {
    // The check is a single pass, and the sort runs just when some order has changed: orders 0, 2,
    // 5 with the first set to 3 become 2, 3, 5. Creation order settles ties, which std::sort alone
    // would not keep in place.
    if (!std::is_sorted(renderers_.begin(), renderers_.end(), drawsBefore))
        std::sort(renderers_.begin(), renderers_.end(), drawsBefore);
    return renderers_;
}

}  // namespace orbivore::engine
