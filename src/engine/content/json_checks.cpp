/*
 * Puts the file and the entry in front of whatever the scene files' value readers complain about.
 * Each check returns its value or an error built by fail, and the stricter checks rest on the
 * simpler ones: keys on object, identifier on text. Nothing is changed between calls, so one
 * JsonChecks can serve a whole file.
 */
#include "engine/content/json_checks.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene_files/file_reader.h"

namespace orbivore::engine::content {

Result<Json> readJson(const std::filesystem::path& file) {
    return scene_files::readJsonFile(file);
}

Error JsonChecks::fail(std::string_view place, std::string_view problem) const {
    if (place.empty()) return Error{fmt::format("{}: {}", file_, problem)};
    return Error{fmt::format("{}: {}: {}", file_, place, problem)};
}

Result<void> JsonChecks::object(const Json& value, std::string_view place, std::string_view shape) const {
    if (value.is_object()) return {};
    return fail(place, fmt::format("expected {}, got {}.", shape, describe(value)));
}

Result<void> JsonChecks::keys(const Json& value, const std::vector<std::string>& allowed,
                              std::string_view place, std::string_view what) const {
    // Goes before the loop because items() also walks arrays, giving their indexes as keys, which
    // would be reported as unknown names.
    TRY(object(value, place, fmt::format("an object with {}", listed(allowed))));
    for (const auto& [key, entry] : value.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return fail(place, fmt::format("unknown {} \"{}\"; the ones there are: {}.{}", what, key,
                                           listed(allowed), suggestion(key, allowed)));
    }
    return {};
}

Result<std::string> JsonChecks::text(const Json& value, std::string_view place) const {
    Result<std::string> read = scene_files::readText(value);
    // The reader's message has no full stop or place, so both are added here.
    if (!read) return fail(place, read.error() + ".");
    return read;
}

Result<std::string> JsonChecks::identifier(const Json& value, std::string_view place) const {
    // A value that is not text fails here with text's own message; only real text reaches the test
    // for emptiness.
    std::string read = TRY(text(value, place));
    if (read.empty()) return fail(place, "the identifier is empty; give the one the platform knows.");
    return read;
}

Result<double> JsonChecks::number(const Json& value, std::string_view place) const {
    Result<double> read = scene_files::readReal(value);
    if (!read) return fail(place, read.error() + ".");
    return read;
}

}  // namespace orbivore::engine::content
