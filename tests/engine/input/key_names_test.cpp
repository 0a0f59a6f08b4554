// Key display names: every key a front end sends has one, and names read back as codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "platform/input.h"

namespace orbivore {
namespace {

// Checks that key codes and display names map onto each other in both directions. The tests walk
// the list from keys::all(), compare chosen names, and try codes and names that have no
// counterpart. A name shared by two codes could not read back as both, which is why the names seen
// are gathered in a set.
TEST(KeyNames, EveryNamedKeyReadsBackFromItsNameInAnyCase) {
    std::set<std::string> seen;
    for (int code : keys::all()) {
        const std::string name = keys::name(code);
        EXPECT_TRUE(seen.insert(name).second) << "two keys are named " << name;
        EXPECT_EQ(keys::fromName(name), code) << name;
        std::string lower;
        // tolower is undefined for negative values other than EOF, so each char goes through
        // unsigned char first.
        for (char c : name)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(keys::fromName(lower), code) << lower;
    }
}

TEST(KeyNames, TheKeysOfTheGameReadAsOnTheirCaps) {
    // None has a name although the list of all keys leaves it out. Printable keys use their
    // character code, and mouse buttons are numbered in a row, so Mouse2 + 2 is Mouse4.
    const std::pair<int, const char*> cases[] = {{keys::None, "None"},
                                                 {keys::Escape, "Escape"},
                                                 {keys::W, "W"},
                                                 {'1', "Alpha1"},
                                                 {',', "Comma"},
                                                 {256 + 5, "Keypad5"},
                                                 {keys::UpArrow, "UpArrow"},
                                                 {keys::F12, "F12"},
                                                 {keys::LeftShift, "LeftShift"},
                                                 {keys::Mouse0, "Mouse0"},
                                                 {keys::Mouse2 + 2, "Mouse4"}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(keys::name(code), name);
}

TEST(KeyNames, CodesWithoutANameReadAsTheirNumberAndUnknownNamesAsNothing) {
    EXPECT_EQ(keys::name(300), "300");
    EXPECT_EQ(keys::name(-4), "-4");
    EXPECT_EQ(keys::fromName("Spacebar"), std::nullopt);
    EXPECT_EQ(keys::fromName(""), std::nullopt);
}

TEST(KeyNames, TheListAscendsAndStaysBelowTheCount) {
    const std::vector<int>& codes = keys::all();
    ASSERT_FALSE(codes.empty());
    EXPECT_GT(codes.front(), keys::None);
    EXPECT_LT(codes.back(), keys::Count);
    // is_sorted lets equal neighbours pass; a repeated code would fail the first test as a name
    // seen twice.
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
}

}  // namespace
}  // namespace orbivore
