// Moving a damaged file aside: to a fresh name, with its log files, over nothing that an
// earlier move left behind.

#include "engine/store/moved_aside_file.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/store/store_test_files.h"
#include "support/temporary_folder.h"

namespace orbivore::engine {
namespace {

using orbivore::testing::folderContents;
using orbivore::testing::writeFile;

// Any fixed moment: every move in a test then falls in the same second.
const std::chrono::system_clock::time_point moment =
    std::chrono::sys_days{std::chrono::March / 5 / 2024} + std::chrono::hours(13) + std::chrono::minutes(7);

// Rebuilds the expected name from the same local time the code under test should use, so the tests
// hold in whatever time zone they run. In UTC, prefs.db at the fixed moment gives
// prefs.db.corrupt-20240305-130700.
std::string nameAt(const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
    return fmt::format("{}.corrupt-{:%Y%m%d-%H%M%S}", file.string(),
                       fmt::localtime(std::chrono::system_clock::to_time_t(now)));
}

TEST(MovedAsideFile, TheFileAndItsLogFilesMoveTogetherToTheTimeStampedName) {
    orbivore::testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "prefs.db";
    writeFile(file, "damaged");
    // SQLite finds these two files by adding -wal and -shm to the database's name, so they must
    // keep matching it after the move.
    writeFile(file.string() + "-wal", "its log");
    writeFile(file.string() + "-shm", "its index");

    const Result<std::filesystem::path> moved = moveAsideDamagedFile(file, moment);
    ASSERT_TRUE(moved) << moved.error();
    const std::string target = nameAt(file, moment);
    EXPECT_EQ(moved.value(), target);
    // The folder listing is keyed by file name, not by full path.
    const std::string prefix = std::filesystem::path(target).filename().string();
    // Comparing the whole folder also proves that nothing is left under the original names.
    EXPECT_EQ(folderContents(folder.path()), (std::map<std::string, std::string>{
                                                 {prefix, "damaged"},
                                                 {prefix + "-wal", "its log"},
                                                 {prefix + "-shm", "its index"},
                                             }));
}

TEST(MovedAsideFile, ANameTakenByAnEarlierMoveOrByItsLeftoverLogFilesIsPassedOver) {
    struct LeftoverCase {
        std::string name;
        // An empty suffix stands for the time-stamped name itself.
        std::vector<std::string> leftovers;  // suffixes of the time-stamped name already in use
        std::string expectedSuffix;
    };
    // A candidate is free when neither it nor its -wal or -shm exists. In the fourth case the
    // plain name is taken and -2 is ruled out by its -wal alone, so the move ends at -3. Taking -2
    // would pair the moved file with a log that belongs to another database.
    const std::vector<LeftoverCase> cases{
        {"an earlier moved-aside file", {"", "-wal", "-shm"}, "-2"},
        {"only the -wal of an earlier one", {"-wal"}, "-2"},
        {"only the -shm of an earlier one", {"-shm"}, "-2"},
        {"the first name and the second one's -wal", {"", "-2-wal"}, "-3"},
        {"the first two names' -shm files", {"-shm", "-2-shm"}, "-3"},
    };

    for (const LeftoverCase& leftoverCase : cases) {
        SCOPED_TRACE(leftoverCase.name);
        // A new folder for each case, so leftovers of one cannot push the next to a higher number.
        orbivore::testing::TemporaryFolder folder;
        const std::filesystem::path file = folder.path() / "prefs.db";
        const std::string earlier = nameAt(file, moment);
        for (const std::string& suffix : leftoverCase.leftovers) {
            writeFile(earlier + suffix, "left over" + suffix);
        }
        // Taken before the damaged file is written, so it holds just the leftovers; the three
        // moved files are added to it below. An overwritten leftover would differ in content,
        // since each carries its own suffix as text.
        std::map<std::string, std::string> expected = folderContents(folder.path());
        writeFile(file, "damaged");
        writeFile(file.string() + "-wal", "its log");
        writeFile(file.string() + "-shm", "its index");

        const Result<std::filesystem::path> moved = moveAsideDamagedFile(file, moment);
        ASSERT_TRUE(moved) << moved.error();
        const std::string target = earlier + leftoverCase.expectedSuffix;
        EXPECT_EQ(moved.value(), target);
        const std::string prefix = std::filesystem::path(target).filename().string();
        expected[prefix] = "damaged";
        expected[prefix + "-wal"] = "its log";
        expected[prefix + "-shm"] = "its index";
        EXPECT_EQ(folderContents(folder.path()), expected);  // every earlier file kept, nothing else
    }
}

TEST(MovedAsideFile, AFileThatCannotBeRenamedStaysWhereItIsWithAReason) {
    orbivore::testing::TemporaryFolder folder;
    // Nothing creates this file, which is what makes the rename fail.
    const std::filesystem::path file = folder.path() / "missing.db";

    const Result<std::filesystem::path> moved = moveAsideDamagedFile(file, moment);
    ASSERT_FALSE(moved);
    // The reason has to name the target of the attempted move, so that the log tells where the
    // file was meant to go.
    EXPECT_NE(moved.error().find(nameAt(file, moment)), std::string::npos) << moved.error();
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace orbivore::engine
