#pragma once
// Reads one scene file, and every template it uses, into blueprints. Reading checks every
// name, kind and value; the first problem found ends the reading with a message naming the
// file, the object and the field.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/result.h"
#include "engine/world/blueprint.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/schema.h"

namespace orbivore::engine::scene_files {

using Json = nlohmann::json;

// A material as its file writes it, and the copy the current load of the scene uses:
// every load starts from what the file says, whatever the last one changed.
struct MaterialSlot {
    MaterialRef prototype;
    MaterialRef live;
};

// A scene as read from its file.
struct SceneBlueprint {
    std::string name;
    std::vector<NodeBlueprint> nodes;
    // Every template the scene uses, its own and shared ones, by name. Each scene has its
    // own copies, since a template's links out point at that scene's objects.
    std::map<std::string, std::shared_ptr<ObjectTemplate>, std::less<>> templates;
    std::vector<MaterialSlot> materials;
};

// Empties the templates of the scene, so that none keeps itself alive: a template that
// spawns copies of itself holds itself.
void emptyTemplates(SceneBlueprint& scene);

// Reads a JSON file; a message naming the file, and the line and column, when it is not
// valid JSON or holds a number no double can (1e400).
Result<Json> readJsonFile(const std::filesystem::path& file);

// What the JSON library threw while `file` was read, as a message.
Error unreadable(std::string_view file, const Json::exception& error);

// Runs work that reads `file`'s JSON, turning anything the JSON library throws into a
// message naming the file. The readers check each value's kind before they take it, so
// this is a last guard, not the way problems are found.
template <class Work>
auto guarded(std::string_view file, Work work) -> decltype(work()) {
    try {
        return work();
    } catch (const Json::exception& error) {
        return unreadable(file, error);
    }
}

// The shared template files, each read once for every scene that uses it. Scenes read on
// several threads share one: the first to ask for a file reads it, the others wait for it.
class SharedTemplates {
public:
    explicit SharedTemplates(std::filesystem::path folder) : folder_(std::move(folder)) {}

    struct Entry {
        std::filesystem::path file;
        Result<Json> json;  // or why the file could not be read
    };
    // The file of the template with this name; nullptr when there is none. Thread-safe; the
    // entry stays put while the SharedTemplates lives.
    const Entry* find(std::string_view name);
    const std::filesystem::path& folder() const { return folder_; }

private:
    struct Slot {
        std::once_flag read;
        std::optional<Entry> entry;  // empty when there is no such file
    };

    std::filesystem::path folder_;
    std::mutex mutex_;  // guards the map; each slot is filled once, under its flag
    std::map<std::string, std::unique_ptr<Slot>, std::less<>> slots_;
};

// What the values of the files are checked against.
struct Catalogues {
    const ComponentRegistry& registry;
    const Audio& audio;
    const Rendering& rendering;
};

Result<SceneBlueprint> readScene(std::string name, const std::filesystem::path& file, SharedTemplates& shared,
                                 const Catalogues& catalogues);

}  // namespace orbivore::engine::scene_files
