#include "engine/scene_files/scene_files.h"

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/left_to_exit.h"
#include "engine/core/parallel_jobs.h"
#include "engine/scene_files/file_reader.h"
#include "engine/scene_files/values.h"
#include "engine/world/world.h"

namespace orbivore::engine {

namespace {

using scene_files::Json;
using scene_files::SceneBlueprint;

// Calls `visit` with every value source of the nodes.
template <class Visit>
void forEachSource(std::vector<NodeBlueprint>& nodes, Visit visit) {
    for (NodeBlueprint& node : nodes)
        for (ComponentBlueprint& component : node.components)
            for (FieldBlueprint& field : component.fields)
                for (ValueSource& source : field.values)
                    visit(source);
}

template <class Visit>
void forEachSourceOfScene(SceneBlueprint& scene, Visit visit) {
    forEachSource(scene.nodes, visit);
    for (auto& [name, objectTemplate] : scene.templates)
        forEachSource(objectTemplate->nodes, visit);
}

// Every load starts from the materials as written: a renderer's writes to a shared
// material last until the scene is loaded again.
void renewMaterials(SceneBlueprint& scene) {
    if (scene.materials.empty()) return;
    std::map<const Material*, MaterialRef> renewed;
    for (scene_files::MaterialSlot& slot : scene.materials) {
        auto fresh = std::make_shared<Material>(*slot.prototype);
        renewed[slot.live.get()] = fresh;
        slot.live = std::move(fresh);
    }
    forEachSourceOfScene(scene, [&](ValueSource& source) {
        auto* value = std::get_if<FieldValue>(&source);
        auto* material = value ? std::get_if<MaterialRef>(value) : nullptr;
        if (!material) return;
        if (auto it = renewed.find(material->get()); it != renewed.end()) *material = it->second;
    });
}

// Points the templates' links out at the scene objects just made. The reader checked that
// every name a link uses belongs to exactly one scene object.
void linkTemplates(SceneBlueprint& scene, const std::vector<ObjectRef>& created) {
    std::map<std::string_view, ObjectRef> byName;
    for (std::size_t i = 0; i < scene.nodes.size() && i < created.size(); ++i)
        byName[scene.nodes[i].name] = created[i];
    auto link = [&](ExternalLink& external) {
        auto it = byName.find(external.name);
        external.object = it == byName.end() ? ObjectRef{} : it->second;
    };
    for (auto& [name, objectTemplate] : scene.templates) {
        forEachSource(objectTemplate->nodes, [&](ValueSource& source) {
            if (auto* external = std::get_if<ExternalLink>(&source)) link(*external);
            if (auto* binding = std::get_if<BindingBlueprint>(&source))
                if (auto* target = std::get_if<ExternalLink>(&binding->target)) link(*target);
        });
    }
}

Result<std::vector<std::string>> readBuildList(const std::filesystem::path& file) {
    const Json list = TRY(scene_files::readJsonFile(file));
    const std::string where = file.string();
    return scene_files::guarded(where, [&]() -> Result<std::vector<std::string>> {
        if (!list.is_array() || list.empty())
            return Error{
                fmt::format("{}: expected the scene names in build order, like [\"Menu\", \"Game\"], got {}",
                            where, scene_files::describe(list))};
        std::vector<std::string> names;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string())
                return Error{fmt::format("{}: entry {} should be a scene name (a text), got {}", where, i,
                                         scene_files::describe(list[i]))};
            std::string name = list[i].get<std::string>();
            if (name.empty() || name == "build" || name.front() == '.' ||
                name.find_first_of("/\\") != std::string::npos)
                return Error{
                    fmt::format("{}: \"{}\" cannot be a scene name; it names the file scenes/<name>.json, so "
                                "no slashes, no leading dot, and not \"build\"",
                                where, name)};
            if (std::find(names.begin(), names.end(), name) != names.end())
                return Error{fmt::format("{}: \"{}\" is listed twice; each scene has one build position",
                                         where, name)};
            names.push_back(std::move(name));
        }
        return names;
    });
}

// Reads and checks every scene of the build list, shared among threads; the
// results stand in build order. The readers share the shared template files and read the
// catalogues only, which nothing changes meanwhile.
std::vector<std::optional<Result<SceneBlueprint>>> readScenes(const std::vector<std::string>& names,
                                                              const std::filesystem::path& contentFolder,
                                                              scene_files::SharedTemplates& shared,
                                                              const scene_files::Catalogues& catalogues) {
    const std::filesystem::path scenesFolder = contentFolder / "scenes";
    // The longest files first, so that no long one is left to start last.
    std::vector<std::pair<std::uintmax_t, std::size_t>> bySize;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::error_code unknown;
        const std::uintmax_t size = std::filesystem::file_size(scenesFolder / (names[i] + ".json"), unknown);
        bySize.emplace_back(unknown ? 0 : size, i);
    }
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::optional<Result<SceneBlueprint>>> read(names.size());
    runParallelJobs(names.size(), [&](std::size_t job) {
        const std::size_t index = bySize[job].second;
        const std::string& name = names[index];
        const std::filesystem::path file = scenesFolder / (name + ".json");
        std::error_code ignored;
        read[index].emplace(
            std::filesystem::is_regular_file(file, ignored)
                ? scene_files::readScene(name, file, shared, catalogues)
                : Error{fmt::format(
                      "{}: scene \"{}\" is listed but {} does not exist; add the file or take the "
                      "name off the list",
                      (scenesFolder / "build.json").string(), name, file.string())});
    });
    return read;
}

// A bad shared template's message names each scene that uses it; said once, for them all.
std::string withoutTheScene(const std::string& message) {
    const std::size_t start = message.find(" (used by scene \"");
    const std::size_t end = start == std::string::npos ? start : message.find("\")", start);
    return end == std::string::npos ? message : message.substr(0, start) + message.substr(end + 2);
}

// One line for each file refused, naming the scenes it sets aside.
void logSetAside(const std::vector<std::string>& names,
                 const std::vector<std::optional<std::string>>& refusals, Log& log) {
    std::vector<std::pair<std::string, std::vector<std::string>>> byProblem;  // in build order
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!refusals[i]) continue;
        const std::string problem = withoutTheScene(*refusals[i]);
        auto same = std::find_if(byProblem.begin(), byProblem.end(),
                                 [&](const auto& entry) { return entry.first == problem; });
        if (same == byProblem.end()) same = byProblem.insert(byProblem.end(), {problem, {}});
        same->second.push_back(fmt::format("\"{}\"", names[i]));
    }
    for (const auto& [problem, scenes] : byProblem)
        log.error(fmt::format("{} {} {} set aside, the others play: {}",
                              scenes.size() == 1 ? "Scene" : "Scenes", fmt::join(scenes, ", "),
                              scenes.size() == 1 ? "is" : "are", problem));
}

}  // namespace

struct SceneFiles::Impl {
    explicit Impl(Context c) : context(c) {}
    ~Impl() {
        // A scene's blueprints are a great many small blocks, and no scene's point into
        // another's: several threads free them in a fraction of the time.
        runParallelJobs(scenes.size(), [this](std::size_t index) {
            scene_files::emptyTemplates(scenes[index]);
            scenes[index] = SceneBlueprint{};
        });
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The shared template files' JSON, freed on a thread of its own after the reading.
    std::future<void> templatesFreed;
    Context context;
    std::vector<std::string> names;
    std::vector<SceneBlueprint> scenes;  // in build order
    // Why each scene set aside at the opening cannot be built; empty for a sound one.
    std::vector<std::optional<std::string>> refusals;
    bool closed = false;  // its blueprints were left to the process's exit
};

SceneFiles::SceneFiles(Key, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SceneFiles::~SceneFiles() = default;

Result<std::unique_ptr<SceneFiles>> SceneFiles::open(const std::filesystem::path& contentFolder,
                                                     Context context, BadScenes bad) {
    const std::filesystem::path scenesFolder = contentFolder / "scenes";
    auto impl = std::make_unique<Impl>(context);
    impl->names = TRY(readBuildList(scenesFolder / "build.json"));
    auto shared = std::make_unique<scene_files::SharedTemplates>(contentFolder / "templates");
    std::vector<std::optional<Result<SceneBlueprint>>> read =
        readScenes(impl->names, contentFolder, *shared, {context.registry, context.audio, context.rendering});
    // Every scene has its own copy of what it took from them: the parsed files, many small
    // blocks, go off the opening's way (with the library, should no thread be had).
    impl->templatesFreed = std::async(std::launch::async | std::launch::deferred,
                                      [shared = std::move(shared)]() mutable { shared.reset(); });
    for (std::optional<Result<SceneBlueprint>>& slot : read) {
        Result<SceneBlueprint> scene = std::move(*slot);
        impl->refusals.emplace_back(scene ? std::nullopt : std::optional<std::string>(scene.error()));
        impl->scenes.push_back(scene ? std::move(scene).value() : SceneBlueprint{});
    }
    // The first bad file of the list stops a strict opening, as when the files were read
    // one after another; what was read goes with the library.
    if (bad == BadScenes::StopTheOpening)
        for (const std::optional<std::string>& refusal : impl->refusals)
            if (refusal) return Error{*refusal};
    logSetAside(impl->names, impl->refusals, context.log);
    std::vector<std::string> sound;
    for (std::size_t i = 0; i < impl->names.size(); ++i)
        if (!impl->refusals[i]) sound.push_back(impl->names[i]);
    context.log.info(
        fmt::format("Scene files checked in {}: {}.", contentFolder.string(), fmt::join(sound, ", ")));
    return std::make_unique<SceneFiles>(Key{}, std::move(impl));
}

int SceneFiles::buildIndex(std::string_view name) const {
    auto it = std::find(impl_->names.begin(), impl_->names.end(), name);
    return it == impl_->names.end() ? -1 : static_cast<int>(it - impl_->names.begin());
}

std::optional<std::string> SceneFiles::sceneName(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= impl_->names.size()) return std::nullopt;
    return impl_->names[static_cast<std::size_t>(index)];
}

Result<void> SceneFiles::build(std::string_view name, World& world) {
    const int index = buildIndex(name);
    if (index < 0) return Error{fmt::format("no scene \"{}\" is in the build list", name)};
    if (const auto& refused = impl_->refusals[static_cast<std::size_t>(index)]) return Error{*refused};
    if (impl_->closed)
        return Error{fmt::format("scene \"{}\" cannot be built: the scene library was closed", name)};
    SceneBlueprint& scene = impl_->scenes[static_cast<std::size_t>(index)];
    renewMaterials(scene);
    world.instantiate(scene.nodes, std::nullopt, false,
                      [&scene](const std::vector<ObjectRef>& created) { linkTemplates(scene, created); });
    return {};
}

std::optional<std::string> SceneFiles::refusal(std::string_view name) const {
    const int index = buildIndex(name);
    if (index < 0) return std::nullopt;
    return impl_->refusals[static_cast<std::size_t>(index)];
}

void SceneFiles::leaveMemoryToExit() {
    // The blueprints, nearly all of the library's blocks, go whole; the rest is a few blocks.
    // Handed back, they are freed as the library frees them (their templates point at one
    // another).
    impl_->closed = true;
    auto blueprints = std::make_unique<std::vector<SceneBlueprint>>(std::move(impl_->scenes));
    if (auto handedBack = leaveToExit(std::move(blueprints))) impl_->scenes = std::move(*handedBack);
}

const std::vector<std::string>& SceneFiles::sceneNames() const {
    return impl_->names;
}

}  // namespace orbivore::engine
