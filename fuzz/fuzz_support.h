#pragma once
// What the harnesses share: the input as text, a folder for the files made from it, a log
// that keeps nothing, and a check that stops the run when a reader breaks a promise (which
// libFuzzer then keeps as a crash, like any other).
//
// A harness keeps what costs time to make (an engine with every component registered) for
// the whole run, in function-local statics: libFuzzer calls it millions of times in one
// process, and the run is the game's only session.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/log.h"
#include "support/temporary_folder.h"

namespace orbivore::fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run: the input broke `promise`.
[[noreturn]] inline void broken(std::string_view promise, std::string_view detail = {}) {
    std::fprintf(stderr, "\nBroken promise: %.*s\n", static_cast<int>(promise.size()), promise.data());
    if (!detail.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void require(bool holds, std::string_view promise, std::string_view detail = {}) {
    if (!holds) broken(promise, detail);
}

class QuietLog final : public Log {
public:
    void write(LogLevel, std::string_view) override {}
};

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    require(out.good(), "the harness can write its scratch files", file.string());
}

// A folder under the system's temporary folder for the files of one input at a time,
// removed when the run ends.
class ScratchFolder {
public:
    const std::filesystem::path& path() const { return folder_.path(); }

    // Everything in the folder goes; the folder stays.
    void clear() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }

private:
    testing::TemporaryFolder folder_;
};

}  // namespace orbivore::fuzz
