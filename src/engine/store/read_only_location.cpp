/*
 * Builds the URI for reading an SQLite file, choosing between locked and immutable reading by
 * which companion files lie beside it. A rollback journal, or a log together with its index, calls
 * for locks; without these the main file is read alone. Nothing is opened here, and the choice
 * holds only for the moment the folder was looked at.
 */
#include "engine/store/read_only_location.h"

#include <fmt/format.h>

#include <string_view>
#include <system_error>

namespace orbivore::engine {

namespace {

// The link itself is looked at, not its target, so a dangling link counts as present.
bool existsBeside(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path companion = file;
    companion += suffix;
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(companion, ignored));
}

// A "-wal" without its "-shm" does not count, nor the other way round; a "-journal" is enough
// alone.
bool othersMayWrite(const std::filesystem::path& file) {
    return existsBeside(file, "-journal") || (existsBeside(file, "-wal") && existsBeside(file, "-shm"));
}

// A rollback journal is never passed by: it may hold what undoes a half-made write.
bool logHoldsNoCommit(const std::filesystem::path& file) {
    if (existsBeside(file, "-journal")) return false;
    std::filesystem::path log = file;
    log += "-wal";
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(log, missing);
    return missing || size == 0;
}

std::string uriOf(const std::filesystem::path& file, bool immutable) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(file, error);
    if (error) path = file;

    // A URI, so its path is percent-encoded: '?', '#' and '%' would otherwise be read as
    // parts of the URI.
    std::string location = path.is_absolute() ? "file://" : "file:";
    for (const char letter : path.string()) {
        const bool plain = (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
                           (letter >= '0' && letter <= '9') ||
                           std::string_view("/-._~").find(letter) != std::string_view::npos;
        if (plain) {
            location += letter;
        } else {
            // A space becomes %20. The cast keeps bytes above 127 from turning negative, so the
            // two bytes of a UTF-8 "é" become %C3%A9.
            location += fmt::format("%{:02X}", static_cast<unsigned char>(letter));
        }
    }
    location += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
    return location;
}

}  // namespace

std::string readOnlyLocation(const std::filesystem::path& file) {
    return uriOf(file, !othersMayWrite(file));
}

std::vector<std::string> readOnlyLocations(const std::filesystem::path& file) {
    if (!othersMayWrite(file)) return {uriOf(file, true)};
    // Order matters: the locked reading comes first because it respects a writer at work.
    if (logHoldsNoCommit(file)) return {uriOf(file, false), uriOf(file, true)};
    return {uriOf(file, false)};
}

}  // namespace orbivore::engine
