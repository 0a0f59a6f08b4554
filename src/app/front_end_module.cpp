/*
 * Finds the desktop front end's shared library on disk, loads it, checks that it belongs to this
 * build and lets it open the front end. The path of the running executable gives the list of
 * places, and the first one holding a regular file decides which module is tried. Failures come
 * back as errors that tell the player the remedy.
 */
#include "app/front_end_module.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <system_error>

namespace orbivore::app {

namespace {

constexpr const char* kModuleName = "orbivore-desktop.so";

std::string listed(const std::vector<std::filesystem::path>& places) {
    std::string list;
    for (const std::filesystem::path& place : places)
        list += (list.empty() ? "" : ", ") + place.string();
    return list;
}

}  // namespace

std::vector<std::filesystem::path> frontEndModulePlaces(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    // Normalising works on the text alone, without asking the disk, and keeps dot segments out of
    // the messages.
    return {folder / kModuleName, (folder / ORBIVORE_FRONT_END_FROM_BINDIR / kModuleName).lexically_normal()};
}

engine::Result<std::unique_ptr<FrontEnd>> openFrontEndFrom(const std::vector<std::filesystem::path>& places,
                                                           const WindowRequest& request) {
    const std::filesystem::path* found = nullptr;
    for (const std::filesystem::path& place : places) {
        std::error_code ignored;
        // A place that cannot be examined counts as one without the module. Once a file is found,
        // later places are not tried, even if it fails to load.
        if (std::filesystem::is_regular_file(place, ignored)) {
            found = &place;
            break;
        }
    }
    if (!found) {
        return engine::Error{fmt::format(
            "the window needs the desktop front end {}, which is in none of {}; build the game again (its "
            "build makes the module beside it) or install it again with cmake --install, or run with "
            "--headless.",
            kModuleName, listed(places))};
    }
    const std::string file = found->string();
    // Loaded once for the process and never unloaded: SDL leaves threads and exit handlers
    // behind that must find their code mapped until the process ends.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the module's functions during the load, so a missing one is reported here
    // rather than ending the process at its first call.
    if (!module) {
        return engine::Error{
            fmt::format("the desktop front end {} could not be loaded ({}); install what it needs "
                        "(scripts/install-deps.sh: SDL2, SDL2_ttf, SDL2_image) or build it again with the "
                        "game, or run with --headless.",
                        file, dlerror())};
    }
    const auto* build = static_cast<const char*>(dlsym(module, kFrontEndBuildSymbol));
    const std::string expected = frontEndBuild(ORBIVORE_VERSION);
    const auto entry = reinterpret_cast<FrontEndEntry>(dlsym(module, kFrontEndEntrySymbol));
    // The null test on `build` must come before the comparison, which reads it as text. The match
    // must precede the call, since both sides have to agree on the layout of the C++ objects
    // passed by pointer.
    if (!build || !entry || expected != build) {
        return engine::Error{fmt::format(
            "{} belongs to another build of the game ({}, this one is {}); build or install the game and "
            "its front end together, or run with --headless.",
            file, build ? build : "unknown", expected)};
    }
    // Stands as the result unless the entry stores another over it.
    engine::Result<std::unique_ptr<FrontEnd>> opened = engine::Error{"the front end opened nothing"};
    entry(&request, &opened);
    return opened;
}

engine::Result<std::unique_ptr<FrontEnd>> openFrontEndModule(const WindowRequest& request) {
    std::error_code problem;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", problem);
    // Only the parent folder is used later, so this fallback amounts to looking from the working
    // folder.
    if (problem) executable = std::filesystem::current_path(problem) / "orbivore";
    return openFrontEndFrom(frontEndModulePlaces(executable), request);
}

}  // namespace orbivore::app
