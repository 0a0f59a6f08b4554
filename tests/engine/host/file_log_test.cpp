#include "engine/host/file_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/temporary_folder.h"

namespace orbivore::engine {
namespace {

using ::testing::ElementsAre;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(FileLogTest, AppendsTaggedLinesAndKeepsWarningsAndErrorsInOrder) {
    orbivore::testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "logs" / "orbivore.log";
    {
        FileLog log(file, FileLog::Echo::Silent);
        log.info("started");
    }
    FileLog log(file, FileLog::Echo::Silent);
    EXPECT_TRUE(log.writesToFile());
    log.error("store failed");
    log.info("running");
    log.warning("slow disk");

    EXPECT_EQ(readFile(file), "[info] started\n[error] store failed\n[info] running\n[warning] slow disk\n");
    EXPECT_THAT(log.warnings(), ElementsAre("store failed", "slow disk"));
}

TEST(FileLogTest, ALogGrownPastItsLimitMovesAsideAtTheNextStart) {
    orbivore::testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "orbivore.log";
    std::ofstream(file) << std::string(FileLog::kRotateBytes + 1, 'x');
    {
        FileLog log(file, FileLog::Echo::Silent);
        log.info("fresh");
    }
    EXPECT_EQ(readFile(file), "[info] fresh\n");
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "orbivore.log.1"), FileLog::kRotateBytes + 1);
}

TEST(FileLogTest, AFileThatCannotBeOpenedLeavesTheLogWorking) {
    orbivore::testing::TemporaryFolder folder;
    FileLog log(folder.path(), FileLog::Echo::Silent);  // a folder, not a file
    EXPECT_FALSE(log.writesToFile());
    log.warning("still recorded");
    ASSERT_EQ(log.warnings().size(), 2u);
    EXPECT_THAT(log.warnings()[0], ::testing::HasSubstr(folder.path().string()));
    EXPECT_EQ(log.warnings()[1], "still recorded");
}

}  // namespace
}  // namespace orbivore::engine
