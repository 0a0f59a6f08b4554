/*
 * Checks which folder resolveDataFolder picks from an override, XDG_DATA_HOME, HOME and the
 * working folder. The table hands the environment in as a value, so its results do not depend on
 * the machine.
 */
#include "engine/host/data_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace orbivore::engine {
namespace {

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHomeThenTheWorkingFolder) {
    struct Case {
        std::optional<std::filesystem::path> overrideDir;
        DataFolderEnvironment environment;
        std::filesystem::path expected;
    };
    // An override is used as it stands, even a relative one. An XDG folder that is empty or
    // relative counts as unset: "relative/xdg" with home /home/ada gives
    // /home/ada/.local/share/orbivore. An empty home likewise falls through to the working folder.
    const std::vector<Case> cases{
        {"/custom", {"/xdg", "/home/ada"}, "/custom"},
        {"relative/dir", {std::nullopt, std::nullopt}, "relative/dir"},
        {std::nullopt, {"/xdg", "/home/ada"}, "/xdg/orbivore"},
        {std::nullopt, {"", "/home/ada"}, "/home/ada/.local/share/orbivore"},
        {std::nullopt, {"relative/xdg", "/home/ada"}, "/home/ada/.local/share/orbivore"},
        {std::nullopt, {std::nullopt, "/home/ada"}, "/home/ada/.local/share/orbivore"},
        {std::nullopt, {std::nullopt, ""}, "./orbivore-data"},
        {std::nullopt, {std::nullopt, std::nullopt}, "./orbivore-data"},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(resolveDataFolder(testCase.overrideDir, testCase.environment), testCase.expected)
            << "override " << testCase.overrideDir.value_or("(none)") << ", XDG_DATA_HOME "
            << testCase.environment.xdgDataHome.value_or("(unset)") << ", HOME "
            << testCase.environment.home.value_or("(unset)");
    }
}

// Called without an environment, so whatever the variables of the running process hold must not
// change the result.
TEST(DataFolderTest, TheOverrideWinsOverTheProcessEnvironment) {
    EXPECT_EQ(resolveDataFolder(std::filesystem::path("/custom")), "/custom");
}

}  // namespace
}  // namespace orbivore::engine
