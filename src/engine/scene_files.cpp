// Placeholder until the scene-file reader lands.
#include "engine/scene_files.h"

namespace orbivore::engine {

struct SceneFiles::Impl {
    std::vector<std::string> names;
};

SceneFiles::SceneFiles(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
SceneFiles::~SceneFiles() = default;

Result<std::unique_ptr<SceneFiles>> SceneFiles::open(const std::filesystem::path&, Context) {
    // Fails whatever the path, so callers get the message and no SceneFiles.
    return Error{"scene files are not readable yet"};
}

// No scene is known here: lookups by name give -1 and lookups by index give nothing.
int SceneFiles::buildIndex(std::string_view) const { return -1; }
std::optional<std::string> SceneFiles::sceneName(int) const { return std::nullopt; }
std::optional<std::string> SceneFiles::build(std::string_view, World&) { return "not implemented"; }
const std::vector<std::string>& SceneFiles::sceneNames() const { return impl_->names; }

void registerBuiltinComponents(ComponentRegistry&) {}

}  // namespace orbivore::engine
