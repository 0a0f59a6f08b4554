/*
 * Keeps scenes as named builder functions in the order they were added; the place in that list is
 * the build index that the lookups translate to and from names.
 */
#include "engine/world/scene_library.h"

#include "engine/world/world.h"

namespace orbivore::engine {

void CodeSceneLibrary::add(std::string name, Builder builder) {
    scenes_.emplace_back(std::move(name), std::move(builder));
}

// When a name was added twice, the earlier scene is found.
int CodeSceneLibrary::buildIndex(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].first == name) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> CodeSceneLibrary::sceneName(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= scenes_.size()) return std::nullopt;
    return scenes_[static_cast<std::size_t>(index)].first;
}

Result<void> CodeSceneLibrary::build(std::string_view name, World& world) {
    const int index = buildIndex(name);
    if (index < 0) return Error{"no scene \"" + std::string(name) + "\" was added to the code scene library"};
    // The builder returns nothing, so a scene that is found counts as built.
    scenes_[static_cast<std::size_t>(index)].second(world);
    return {};
}

}  // namespace orbivore::engine
