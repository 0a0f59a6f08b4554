#pragma once
// Where the world gets its scenes from: the scene files of the build list, or, in tests,
// scenes built in code.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace orbivore::engine {

class World;

class SceneLibrary {
public:
    virtual ~SceneLibrary() = default;
    // The scene's position in the build list, or -1 when no scene has this name.
    virtual int buildIndex(std::string_view name) const = 0;
    // The name at a build position, or nothing.
    virtual std::optional<std::string> sceneName(int buildIndex) const = 0;
    // Builds the scene's objects into the world, or says why it could not.
    virtual Result<void> build(std::string_view name, World& world) = 0;
    // Why a listed scene cannot be built (its file was refused when the library opened), or
    // nothing. The world refuses to load such a scene and stays where it is.
    virtual std::optional<std::string> refusal(std::string_view) const { return std::nullopt; }
    // The process ends soon after: what the library holds only as memory may be left for its
    // exit to give back (engine/core/left_to_exit.h). No scene is built after.
    virtual void leaveMemoryToExit() {}
};

// Scenes made by functions, in build order. For tests and tools.
class CodeSceneLibrary final : public SceneLibrary {
public:
    using Builder = std::function<void(World&)>;
    void add(std::string name, Builder builder);

    int buildIndex(std::string_view name) const override;
    std::optional<std::string> sceneName(int buildIndex) const override;
    Result<void> build(std::string_view name, World& world) override;

private:
    std::vector<std::pair<std::string, Builder>> scenes_;
};

}  // namespace orbivore::engine
