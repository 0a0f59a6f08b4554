#pragma once
// A value or the message that says why there is none. For work that reads outside data
// (scene files, scripts, settings, the store): the message names the file, the place and
// the fix.
//
//     Result<Scene> readScene(const Path& file) {
//         auto text = TRY(readText(file));      // returns the error at once
//         TRY(checkVersion(text));              // works for Result<void> too
//         return parse(text);
//     }

#include <string>
#include <utility>
#include <variant>

namespace orbivore::engine {

struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const std::string& error() const { return std::get<1>(state_).message; }
    Error&& takeError() && { return std::get<1>(std::move(state_)); }

private:
    std::variant<T, Error> state_;
};

// Work that gives nothing back but may fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    void value() const {}
    const std::string& error() const { return error_.message; }
    Error&& takeError() && { return std::move(error_); }

private:
    Error error_;
    bool failed_ = false;
};

}  // namespace orbivore::engine

// Evaluates a Result; on failure returns its error from the enclosing function (which
// returns a Result of any type), else gives its value. A GNU statement expression, which
// g++ and clang both take (`__extension__` keeps -Wpedantic quiet about it).
#define TRY(expression)                                                          \
    __extension__({                                                              \
        auto _try_result = (expression);                                         \
        if (!_try_result) return ::orbivore::engine::Error{_try_result.error()}; \
        std::move(_try_result).value();                                          \
    })
