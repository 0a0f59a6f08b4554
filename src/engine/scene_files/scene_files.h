#pragma once
// Scenes and object templates read from JSON files under the content folder:
//   content/scenes/build.json      the build list: scene names in build order
//   content/scenes/<name>.json     one scene: objects, and templates of its own
//   content/templates/<name>.json  templates shared by several scenes
// Every file of the build list is read and checked when the library opens, with a message
// naming the file, the object and the field. By default a bad file stops the opening (tools
// and tests want every file sound); the game opens with BadScenes::SetAside instead: a bad
// scene, or one whose shared template is bad, is logged once and refused when something
// loads it, and every other scene plays. The format is documented in docs/scene-format.md.
//
// Each scene keeps its own copies of the templates it uses; building the scene points
// their links out at its new objects and gives its materials fresh copies, so a scene
// loads as its file says, whatever the last load changed. The library must outlive every
// use of its templates: it empties them when it goes (a template may name itself).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/result.h"
#include "engine/world/scene_library.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/schema.h"

namespace orbivore::engine {

class SceneFiles final : public SceneLibrary {
public:
    struct Context {
        const ComponentRegistry& registry;
        const Audio& audio;          // clips by name
        const Rendering& rendering;  // shaders by name
        Log& log;
    };

    enum class BadScenes { StopTheOpening, SetAside };
    static Result<std::unique_ptr<SceneFiles>> open(const std::filesystem::path& contentFolder,
                                                    Context context,
                                                    BadScenes bad = BadScenes::StopTheOpening);
    ~SceneFiles() override;

    int buildIndex(std::string_view name) const override;
    std::optional<std::string> sceneName(int buildIndex) const override;
    Result<void> build(std::string_view name, World& world) override;
    std::optional<std::string> refusal(std::string_view name) const override;
    void leaveMemoryToExit() override;

    const std::vector<std::string>& sceneNames() const;

    struct Impl;
    // Made by open() only: the key is private.
    class Key {
        friend class SceneFiles;
        Key() = default;
    };
    SceneFiles(Key, std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

// Registers the engine's own components (sprites, cameras, text labels, sound sources,
// colliders, widgets, ...) under their scene-file names.
void registerBuiltinComponents(ComponentRegistry& registry);

}  // namespace orbivore::engine
