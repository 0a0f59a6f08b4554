// Plain text files in the data folder: confined to it, and replaced whole.

#include "engine/host/local_application.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temporary_folder.h"

namespace orbivore::engine {
namespace {

using testing::TemporaryFolder;

// Runs LocalApplication against real temporary folders and checks both what its calls return and
// what they leave on disk. This helper counts the direct entries of a folder without descending
// into it, so a leftover temporary file beside the target shows up as one entry too many. The
// folder must exist, because directory_iterator throws on a missing one.
int entriesIn(const std::filesystem::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(LocalApplication, OnlyPlainFileNamesAreTaken) {
    for (const char* name : {"input.settings", "..x", "a b", ".hidden"})
        EXPECT_TRUE(Application::isPlainFileName(name)) << name;
    // Only the exact names "." and ".." are refused for their dots, while "..x" and ".hidden" pass
    // above. The last four hold no separator and are refused for the name itself.
    for (const char* name : {"", ".", "..", "../x", "a/b", "/etc/passwd", "a\\b", "x/", "prefs.db",
                             "prefs.db-wal", "orbivore.log", "orbivore.log.1"})
        EXPECT_FALSE(Application::isPlainFileName(name)) << name;
}

TEST(LocalApplication, AFileWrittenReadsBackAndReplacesTheOldOneWhole) {
    TemporaryFolder parent;
    LocalApplication app(parent.path() / "data");
    ASSERT_TRUE(app.writeTextFile("input.settings", "Forward=119\nBack=115\n"));
    // The second text is shorter than the first, 8 characters against 21, so writing over the old
    // file in place would leave its tail to be read back.
    ASSERT_TRUE(app.writeTextFile("input.settings", "Left=97\n"));
    EXPECT_TRUE(app.fileExists("input.settings"));
    EXPECT_EQ(app.readTextFile("input.settings"), "Left=97\n");
    EXPECT_EQ(entriesIn(parent.path() / "data"), 1) << "no temporary file is left";
}

TEST(LocalApplication, NamesLeavingTheFolderReadNothingAndWriteNothing) {
    TemporaryFolder parent;
    const std::filesystem::path data = parent.path() / "data";
    std::filesystem::create_directories(data);
    LocalApplication app(data);
    EXPECT_FALSE(app.writeTextFile("../x", "outside"));
    EXPECT_FALSE(app.readTextFile("../data/../x"));
    EXPECT_FALSE(app.fileExists("../data"));
    EXPECT_FALSE(std::filesystem::exists(parent.path() / "x"));
    EXPECT_EQ(entriesIn(data), 0);
}

TEST(LocalApplication, AWriteThatCannotReplaceTheTargetFailsAndLeavesNoTemporary) {
    TemporaryFolder data;
    // A file cannot take the place of a folder, so the write has to fail at its target and clear
    // up after itself.
    std::filesystem::create_directories(data.path() / "input.settings" / "inside");
    LocalApplication app(data.path());
    EXPECT_FALSE(app.writeTextFile("input.settings", "Left=97\n"));
    EXPECT_TRUE(std::filesystem::is_directory(data.path() / "input.settings" / "inside"));
    EXPECT_EQ(entriesIn(data.path()), 1);
}

TEST(LocalApplication, WithoutAFolderFilesLiveInMemory) {
    // An empty path selects the in-memory store, which keeps the same rule for names.
    LocalApplication app{std::filesystem::path()};
    EXPECT_FALSE(app.fileExists("input.settings"));
    ASSERT_TRUE(app.writeTextFile("input.settings", "Left=97\n"));
    EXPECT_EQ(app.readTextFile("input.settings"), "Left=97\n");
    EXPECT_FALSE(app.writeTextFile("../x", "outside"));
}

}  // namespace
}  // namespace orbivore::engine
