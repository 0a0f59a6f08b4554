#include "engine/host/local_application.h"

#include "engine/host/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace orbivore {

bool Application::isPlainFileName(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") return false;
    // The store and the log are the game's own: a text file of that name would destroy them.
    if (engine::isGameOwnFile(fileName)) return false;
    return fileName.find_first_of("/\\") == std::string_view::npos &&
           fileName.find('\0') == std::string_view::npos;
}

}  // namespace orbivore

namespace orbivore::engine {

namespace {

// Writes all of `text` to an open file and makes it durable; false on any failure.
bool writeAllAndSync(int file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(file, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return ::fsync(file) == 0;
}

}  // namespace

LocalApplication::LocalApplication(std::filesystem::path dataFolder, std::unique_ptr<Clipboard> clipboard)
    : folder_(std::move(dataFolder)),
      folderText_(folder_.string()),
      clipboard_(clipboard ? std::move(clipboard) : std::make_unique<KeptClipboard>()) {}

std::optional<std::string> LocalApplication::readTextFile(std::string_view fileName) const {
    if (!isPlainFileName(fileName)) return std::nullopt;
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
    if (!isPlainFileName(fileName)) return false;
    if (folder_.empty()) {
        memoryFiles_[std::string(fileName)] = std::string(text);
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Written whole to a temporary file of its own beside the target, then renamed over it:
    // a crash at any point leaves the old file or the new one, and two writers never share
    // a temporary.
    const std::filesystem::path target = folder_ / std::string(fileName);
    std::string temporary = target.string() + ".tmp-XXXXXX";
    const int file = ::mkstemp(temporary.data());
    if (file < 0) return false;
    // mkstemp keeps the file to its owner; a settings file is as readable as any other.
    const bool written =
        ::fchmod(file, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH) == 0 && writeAllAndSync(file, text);
    const bool closed = ::close(file) == 0;
    if (written && closed) {
        std::filesystem::rename(temporary, target, error);
        if (!error) return true;
    }
    std::filesystem::remove(temporary, error);
    return false;
}

bool LocalApplication::fileExists(std::string_view fileName) const {
    if (!isPlainFileName(fileName)) return false;
    if (folder_.empty()) return memoryFiles_.count(std::string(fileName)) > 0;
    std::error_code error;
    return std::filesystem::is_regular_file(folder_ / std::string(fileName), error);
}

}  // namespace orbivore::engine
