// The quick reading of well-formed JSON gives what the library's parser gives, to the kind of
// each number, and leaves every text the library refuses (or reads its own way) to it.

#include "engine/scene_files/well_formed_json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/host/whole_file.h"
#include "support/same_json.h"

namespace orbivore {
namespace {

using engine::scene_files::readWellFormedJson;
using nlohmann::json;

TEST(WellFormedJson, ReadsWhatTheLibraryReadsToTheKindOfEveryNumber) {
    const char* const texts[] = {
        "0",
        "-0",
        "7",
        "-7",
        "0.5",
        "-0.0",
        "1e2",
        "1E+2",
        "2.5e-3",
        "1.5e-320",
        "18446744073709551615",  // the largest unsigned
        "18446744073709551616",  // one more: a double
        "-9223372036854775808",  // the smallest signed
        "-9223372036854775809",  // one less: a double
        "123456789012345678901234567890",
        R"("")",
        R"("plain")",
        R"("a\"b\\c\/d\b\f\n\r\t")",
        R"("\u00e9\u20AC\ud83d\ude00\u0000")",
        "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"",
        "true",
        "false",
        "null",
        "[]",
        "{}",
        " \t\r\n[ ] ",
        R"({"b": 1, "a": [1, 2.0, "x", null, {"c": {}}], "b": {"last": true}})",
        R"([[[[[[[[[[[[[[[[[[[["deep"]]]]]]]]]]]]]]]]]]]])",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::optional<json> quick = readWellFormedJson(text);
        ASSERT_TRUE(quick.has_value());
        EXPECT_TRUE(testing::sameJson(*quick, json::parse(text))) << quick->dump();
    }
}

TEST(WellFormedJson, LeavesToTheLibraryEveryTextItRefusesOrReadsItsOwnWay) {
    const std::string texts[] = {
        "",
        " ",
        "[",
        "]",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{1:2}",
        "[1 2]",
        "{} {}",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "1e+",
        "+1",
        "0x10",
        "tru",
        "nul",
        "truex",
        "NaN",
        "[1]x",
        "\"open",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\ud83d\"",
        "\"\\ude00\"",
        "\"\\ud83d\\u0041\"",
        "\"tab\there\"",
        std::string("\"nul\0\"", 6),
        std::string("[1]\0", 4),
        "\"\xc0\x80\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xe2\x82\"",
        "\"\x80\"",
        "\"\xff\"",
        "\xef\xbb\xbf{}",  // a byte-order mark, which the library skips
        "1e400",
        "-1e400",  // beyond a double: the library says so
        "1e-400",  // rounds to nothing
        "[1] // comment",
        "/* c */ 1",
        std::string(200, '[') + std::string(200, ']'),  // deeper than the quick reader goes
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readWellFormedJson(text).has_value());
    }
}

TEST(WellFormedJson, ReadsEveryFileOfTheGameAsTheLibraryDoes) {
    const std::filesystem::path content(ORBIVORE_CONTENT_DIR);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        const std::optional<std::string> text = engine::readWholeFile(entry.path());
        ASSERT_TRUE(text.has_value());
        const std::optional<json> quick = readWellFormedJson(*text);
        ASSERT_TRUE(quick.has_value());
        EXPECT_TRUE(testing::sameJson(*quick, json::parse(*text)));
        ++files;
    }
    EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace orbivore
