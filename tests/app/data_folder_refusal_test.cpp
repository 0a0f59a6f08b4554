// A data folder the game cannot make or write: the run does not start, and one line says
// which folder, why, and what to do. Nothing is made on the way.

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/game_run.h"
#include "support/mounted_folder.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Runs the game for one headless frame with the given data folder, so a run that is wrongly let
// through has a short frame count rather than a window to close.
testing::GameRun runIn(const std::filesystem::path& dataFolder) {
    return testing::runGame({"orbivore", "--headless", "--frames", "1", "--data-dir", dataFolder.string()});
}

// The tail of the refusal line, after the folder and the system's reason. The first test compares
// the full text, so a change of wording in the game has to be made here too.
constexpr const char* kAdvice =
    "the game keeps the records, settings and key bindings there. Make it writable, or give another folder "
    "with --data-dir.\n";

TEST(DataFolderRefusal, AFolderThatCannotBeMadeStopsTheRunWithOneLine) {
    const testing::TemporaryFolder folder;
    std::ofstream(folder.path() / "file") << "not a folder";
    // The parent is a regular file, so making the folder fails with "Not a directory" for every
    // user, root included.
    const std::filesystem::path underAFile = folder.path() / "file" / "orbivore";
    const testing::GameRun run = runIn(underAFile);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "orbivore: the data folder " + underAFile.string() +
                           " does not exist and cannot be made (Not a directory); " + kAdvice);
    EXPECT_EQ(run.out, "");
}

TEST(DataFolderRefusal, AFileInPlaceOfTheFolderStopsTheRunWithOneLine) {
    const testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "orbivore";
    std::ofstream(file) << "not a folder";
    const testing::GameRun run = runIn(file);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("orbivore: the data folder " + file.string()));
    // "not a folder" is 12 bytes, so another size means that the run wrote to the file or replaced
    // it.
    EXPECT_EQ(std::filesystem::file_size(file), 12u) << "left as it was";
}

TEST(DataFolderRefusal, AReadOnlyFolderStopsTheRunWithOneLineAndIsLeftAsItWas) {
    const testing::TemporaryFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directory(data);
    // Permission bits stop everyone but root; root needs a read-only file system.
    chmod(data.c_str(), 0555);
    // Declared after the temporary folder, so on an early exit such as the skip below it is
    // destroyed before the folder it is mounted on.
    std::optional<testing::MountedFolder> readOnly;
    if (geteuid() == 0) {
        readOnly.emplace(data, 64 * 1024, testing::MountedFolder::Access::ReadOnly);
        if (!readOnly->mounted()) GTEST_SKIP() << "cannot mount a read-only folder: " << readOnly->problem();
    }
    const testing::GameRun run = runIn(data);
    EXPECT_EQ(run.exitCode, 2);
    // MatchesRegex has to match the whole text. Either reason is accepted, because root meets the
    // read-only mount and other users meet the permission bits.
    EXPECT_THAT(run.err,
                MatchesRegex("orbivore: the data folder .*/data cannot be written \\((Read-only file "
                             "system|Permission denied)\\); the game keeps .*\n"));
    EXPECT_TRUE(std::filesystem::is_empty(data));
    // The mount has to go first: while it covers the folder, chmod would act on the read-only file
    // system instead of the folder underneath.
    readOnly.reset();
    chmod(data.c_str(), 0755);
}

}  // namespace
}  // namespace orbivore
