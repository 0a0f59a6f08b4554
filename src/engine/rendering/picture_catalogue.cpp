/*
 * Builds a lookup from picture name to file by listing one folder, without descending into
 * subfolders or opening the pictures. Reading collects the suitable files, sorts them and enters
 * each under its name without the extension; find() and names() then work from that map alone.
 */
#include "engine/rendering/picture_catalogue.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include <fmt/format.h>

namespace orbivore::engine {

namespace {

bool isPictureFile(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg" || extension == ".png";
}

}  // namespace

Result<PictureCatalogue> PictureCatalogue::read(const std::filesystem::path& folder) {
    PictureCatalogue catalogue;
    std::error_code problem;
    // A folder that does not exist yields an empty catalogue, not an error.
    if (!std::filesystem::exists(folder, problem)) return catalogue;
    std::filesystem::directory_iterator entries(folder, problem);
    if (problem)
        return Error{fmt::format("{}: cannot list the pictures ({}); check that it is a readable folder.",
                                 folder.string(), problem.message())};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : entries) {
        const std::filesystem::path& file = entry.path();
        // Skips hidden files: `.draft.png` has the stem `.draft`.
        if (entry.is_regular_file(problem) && isPictureFile(file) && file.stem().string().front() != '.')
            files.push_back(file);
    }
    // Sorted, so a refusal names the same two files on every machine.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string name = file.stem().string();
        // On a clash the existing entry is left untouched, so `it` still leads to the first file
        // and the message can name both. `coin.png` and `coin.svg` clash, as both are named
        // `coin`.
        auto [it, added] = catalogue.pictures_.try_emplace(name, nullptr);
        if (!added)
            return Error{fmt::format("{}: two pictures are named \"{}\" ({} and {}); remove or rename one.",
                                     folder.string(), name, it->second->file.filename().string(),
                                     file.filename().string())};
        it->second = std::make_shared<const Picture>(Picture{name, file});
    }
    return catalogue;
}

PictureRef PictureCatalogue::find(std::string_view name) const {
    auto it = pictures_.find(name);
    // An unknown name gives a null reference, so callers must check the result.
    return it == pictures_.end() ? nullptr : it->second;
}

std::vector<std::string> PictureCatalogue::names() const {
    std::vector<std::string> result;
    result.reserve(pictures_.size());
    for (const auto& [name, picture] : pictures_)
        result.push_back(name);
    return result;
}

}  // namespace orbivore::engine
