// Scene and template files and the build list, read as the game reads them: the scene
// library opens a content folder written from the input, checking it against every
// component, clip, shader and picture the game registers.
//
// The input is a content folder as text. Each file starts with a line "#file <path>", where
// the path is scenes/<name> or templates/<name>, and runs to the next such line; the text
// before the first one is scenes/Fuzz.json. Without a scenes/build.json the build list is
// ["Fuzz"]. One scene file is thus an input as it is, and a seed made of a real scene and
// the templates it uses reaches from file to file. (No JSON line starts with "#".)
//
// Whatever the files hold, opening gives a library or a message that names a file of the
// folder, and never crashes, hangs or leaks.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene_files/scene_files.h"
#include "fuzz_support.h"
#include "game_engine.h"

namespace {

using namespace orbivore;

constexpr std::string_view kMarker = "#file ";

// A file name the harness writes: one inside scenes/ or templates/.
bool isContentPath(std::string_view path) {
    for (std::string_view folder : {"scenes/", "templates/"}) {
        if (!path.starts_with(folder)) continue;
        const std::string_view name = path.substr(folder.size());
        return !name.empty() && name.size() <= 200 && name != "." && name != ".." &&
               name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    }
    return false;
}

// The files of the input by path; a later file of one path replaces an earlier one, and a
// file under a path the harness does not write is left out.
std::map<std::string, std::string> filesOf(std::string_view input) {
    std::map<std::string, std::string> files;
    std::string path = "scenes/Fuzz.json";
    std::string bytes;
    const auto keep = [&] {
        if (isContentPath(path)) files[path] = std::move(bytes);
        bytes.clear();
    };
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end == std::string_view::npos ? input.size() : end + 1);
        input.remove_prefix(line.size());
        if (line.starts_with(kMarker)) {
            keep();
            std::string_view named = line.substr(kMarker.size());
            while (!named.empty() && (named.back() == '\n' || named.back() == '\r'))
                named.remove_suffix(1);
            path = std::string(named);
            continue;
        }
        bytes += line;
    }
    keep();
    if (!files.count("scenes/build.json")) files["scenes/build.json"] = R"(["Fuzz"])";
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<engine::Engine> game = fuzz::gameEngine();
    static const fuzz::ScratchFolder scratch;
    static fuzz::QuietLog log;

    scratch.clear();
    std::filesystem::create_directory(scratch.path() / "scenes");
    std::filesystem::create_directory(scratch.path() / "templates");
    for (const auto& [path, bytes] : filesOf(fuzz::textOf(data, size)))
        fuzz::writeFile(scratch.path() / path, bytes);

    auto library =
        engine::SceneFiles::open(scratch.path(), {game->registry(), game->audio(), game->rendering(), log});
    if (!library) {
        fuzz::require(library.error().find(scratch.path().string()) != std::string::npos,
                      "a scene file's message names the file", library.error());
        return 0;
    }
    const std::vector<std::string>& names = library.value()->sceneNames();
    fuzz::require(!names.empty(), "an opened library has a scene");
    for (std::size_t index = 0; index < names.size(); ++index)
        fuzz::require(library.value()->buildIndex(names[index]) == static_cast<int>(index),
                      "each scene keeps its build position", names[index]);
    return 0;
}
