#include "engine/host/file_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <latch>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

constexpr int kThreads = 8;
constexpr int kLinesEach = 200;

// Every thread writes its lines at once, numbered, while another reads the warnings kept.
template <typename AnyLog>
void writeFromThreads(AnyLog& log) {
    std::latch start(kThreads + 1);
    std::atomic<bool> writing = true;
    std::thread reader([&] {
        start.arrive_and_wait();
        while (writing)
            EXPECT_LE(log.warnings().size(), static_cast<std::size_t>(kThreads * kLinesEach));
    });
    std::vector<std::thread> writers;
    for (int thread = 0; thread < kThreads; ++thread) {
        writers.emplace_back([&, thread] {
            start.arrive_and_wait();
            for (int line = 0; line < kLinesEach; ++line)
                log.warning(fmt::format("thread {} line {}", thread, line));
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    writing = false;
    reader.join();
}

// Each line whole and once, and each thread's lines in the order it wrote them.
void expectEveryLineOnceInEachThreadsOrder(const std::vector<std::string>& lines) {
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesEach));
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : lines) {
        int thread = -1;
        int number = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &thread, &number), 2) << line;
        ASSERT_TRUE(thread >= 0 && thread < kThreads) << line;
        EXPECT_EQ(number, next[static_cast<std::size_t>(thread)]++) << line;
        EXPECT_EQ(line, fmt::format("thread {} line {}", thread, number));
    }
}

// The tsan preset runs these under ThreadSanitizer, which also proves the log free of races.
TEST(ThreadHandOff, ALogFileTakesLinesFromEightThreadsAtOnceEachWholeOnceAndInItsThreadsOrder) {
    orbivore::testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "orbivore.log";
    {
        FileLog log(file, FileLog::Echo::Silent);
        writeFromThreads(log);
        expectEveryLineOnceInEachThreadsOrder(log.warnings());
    }
    std::vector<std::string> written;
    std::istringstream lines(readFile(file));
    for (std::string line; std::getline(lines, line);) {
        ASSERT_TRUE(line.starts_with("[warning] ")) << line;
        written.push_back(line.substr(std::string_view("[warning] ").size()));
    }
    expectEveryLineOnceInEachThreadsOrder(written);
}

TEST(ThreadHandOff, AMemoryLogKeepsTheWarningsOfEightThreadsAtOnceEachOnceAndInItsThreadsOrder) {
    MemoryLog log;
    writeFromThreads(log);
    expectEveryLineOnceInEachThreadsOrder(log.warnings());
}

}  // namespace
}  // namespace orbivore::engine
