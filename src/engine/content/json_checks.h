#pragma once
// The checks the content's configuration and catalogue files share: each gives the value,
// or an error whose message names the file, the entry and the fix, as the scene files'
// messages do (and with their wording of values and near misses).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/result.h"
#include "engine/scene_files/values.h"

namespace orbivore::engine::content {

using Json = nlohmann::json;
using scene_files::describe;
using scene_files::listed;
using scene_files::suggestion;

// The file as JSON; a message with the line and column when it is not valid JSON.
Result<Json> readJson(const std::filesystem::path& file);

class JsonChecks {
public:
    explicit JsonChecks(const std::filesystem::path& file) : file_(file.string()) {}

    // "<file>: <place>: <problem>", or "<file>: <problem>" for the file as a whole (an
    // empty place).
    Error fail(std::string_view place, std::string_view problem) const;

    // An object; `shape` says what it holds ("an object of button names to key lists").
    Result<void> object(const Json& value, std::string_view place, std::string_view shape) const;
    // An object whose keys are all `allowed`; `what` names one in the message ("a section").
    Result<void> keys(const Json& value, const std::vector<std::string>& allowed, std::string_view place,
                      std::string_view what) const;
    Result<std::string> text(const Json& value, std::string_view place) const;
    // Text that is not empty.
    Result<std::string> identifier(const Json& value, std::string_view place) const;
    Result<double> number(const Json& value, std::string_view place) const;

private:
    std::string file_;
};

}  // namespace orbivore::engine::content
