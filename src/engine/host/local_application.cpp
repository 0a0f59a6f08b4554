#include "engine/host/local_application.h"

#include <fstream>
#include <sstream>

namespace orbivore::engine {

LocalApplication::LocalApplication(std::filesystem::path dataFolder, std::unique_ptr<Clipboard> clipboard)
    : folder_(std::move(dataFolder)),
      folderText_(folder_.string()),
      clipboard_(clipboard ? std::move(clipboard) : std::make_unique<KeptClipboard>()) {}

bool LocalApplication::isSafeFileName(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") return false;
    return fileName.find_first_of("/\\") == std::string_view::npos &&
           fileName.find('\0') == std::string_view::npos;
}

std::optional<std::string> LocalApplication::readTextFile(std::string_view fileName) const {
    if (!isSafeFileName(fileName)) return std::nullopt;
    if (folder_.empty()) {
        auto it = memoryFiles_.find(fileName);
        if (it == memoryFiles_.end()) return std::nullopt;
        return it->second;
    }
    std::ifstream in(folder_ / std::string(fileName), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool LocalApplication::writeTextFile(std::string_view fileName, std::string_view text) {
    if (!isSafeFileName(fileName)) return false;
    if (folder_.empty()) {
        memoryFiles_[std::string(fileName)] = std::string(text);
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Write beside, then rename over, so a crash never leaves half a file.
    const std::filesystem::path target = folder_ / std::string(fileName);
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) return false;
    }
    std::filesystem::rename(temporary, target, error);
    return !error;
}

bool LocalApplication::fileExists(std::string_view fileName) const {
    if (!isSafeFileName(fileName)) return false;
    if (folder_.empty()) return memoryFiles_.count(std::string(fileName)) > 0;
    std::error_code error;
    return std::filesystem::is_regular_file(folder_ / std::string(fileName), error);
}

}  // namespace orbivore::engine
