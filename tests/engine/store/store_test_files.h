#pragma once
// Files and connections the store tests set up by hand: bytes written and read back, whole
// folders compared, and another program's SQLite connection to the same file.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace orbivore::testing {

// A plain SQLite connection, standing in for another program that touches the file.
class OtherConnection {
public:
    explicit OtherConnection(const std::filesystem::path& file) {
        sqlite3* raw = nullptr;
        const int code = sqlite3_open(file.c_str(), &raw);
        database_.reset(raw);
        EXPECT_EQ(code, SQLITE_OK) << sqlite3_errmsg(raw);
    }
    void run(const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(database_.get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(database_.get());
    }

private:
    struct Closer {
        void operator()(sqlite3* database) const { sqlite3_close(database); }
    };
    std::unique_ptr<sqlite3, Closer> database_;
};

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Every file in the folder and below, by its path inside it, with its bytes (a folder as
// "(folder)"): equal maps mean the same names and
// the same contents, with nothing added.
inline std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        contents[name] = entry.is_directory() ? std::string("(folder)") : readFile(entry.path());
    }
    return contents;
}

}  // namespace orbivore::testing
