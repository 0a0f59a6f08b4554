/*
 * Runs FileLog on real files in a temporary folder and compares two views of the same calls: the
 * lines in the file and the list that warnings() returns. Small runs check the tags, the order and
 * the move to a second file, and long ones check that repeats and floods of warnings stay bounded.
 * The last tests write from several threads at once through writeFromThreads, then pass the result
 * to expectEveryLineOnceInEachThreadsOrder. A log is often given a scope of its own, so that it is
 * closed before its file is read or opened again.
 */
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

// A file that cannot be opened reads as empty text, so a missing log shows up as a failed
// comparison.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(FileLogTest, AppendsTaggedLinesAndKeepsWarningsAndErrorsInOrder) {
    orbivore::testing::TemporaryFolder folder;
    // Nothing here makes the "logs" folder, so the log has to create it.
    const std::filesystem::path file = folder.path() / "logs" / "orbivore.log";
    {
        // This first log is closed before the second opens the same file. Its line must still be
        // there afterwards, which shows that a small file is added to and not replaced.
        FileLog log(file, FileLog::Echo::Silent);
        log.info("started");
    }
    FileLog log(file, FileLog::Echo::Silent);
    EXPECT_TRUE(log.writesToFile());
    log.error("store failed");
    log.info("running");
    log.warning("slow disk");

    // Read while the log is still open, so each line must have reached the file by the time its
    // call returned.
    EXPECT_EQ(readFile(file), "[info] started\n[error] store failed\n[info] running\n[warning] slow disk\n");
    // Errors are kept along with warnings, info lines are not, in the order they were logged.
    EXPECT_THAT(log.warnings(), ElementsAre("store failed", "slow disk"));
}

TEST(FileLogTest, ALogGrownPastItsLimitMovesAsideAtTheNextStart) {
    orbivore::testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "orbivore.log";
    // One byte past the limit is enough for the move.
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
    // The first entry is the log's own warning that it could not open the path, and the second is
    // the one given above. The count is asserted first because both are indexed.
    ASSERT_EQ(log.warnings().size(), 2u);
    EXPECT_THAT(log.warnings()[0], ::testing::HasSubstr(folder.path().string()));
    EXPECT_EQ(log.warnings()[1], "still recorded");
}

// Counts matches that do not overlap, as each search starts after the last match. The part must
// not be empty: the search would then find the same place for ever.
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(FileLogTest, ARepeatedWarningIsKeptAndWrittenOnceOrAFewTimesWithItsCount) {
    orbivore::testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "orbivore.log";
    {
        FileLog log(file, FileLog::Echo::Silent);
        // The error is logged on every 1000th pass, from 0 to 199000, which makes 200 times among
        // the 200000 warnings.
        for (int i = 0; i < 200000; ++i) {
            log.warning("Orb: cameraShake is not set");
            if (i % 1000 == 0) log.error("slow frame");
        }
        log.warning("done");
        // Each different text has one entry, placed where it was first logged. The count is added
        // only to a text logged more than once, so "done" stands bare.
        EXPECT_THAT(log.warnings(), ElementsAre("Orb: cameraShake is not set (logged 200000 times)",
                                                "slow frame (logged 200 times)", "done"));
    }
    const std::string written = readFile(file);
    // The line break in the search text makes it match whole lines, and the tag keeps the [info]
    // totals below out of the count.
    EXPECT_EQ(countOf(written, "[warning] Orb: cameraShake is not set\n"), FileLog::kRepeatsWritten);
    EXPECT_EQ(countOf(written, "[error] slow frame\n"), FileLog::kRepeatsWritten);
    EXPECT_EQ(countOf(written, "[warning] done\n"), 1u);
    EXPECT_THAT(written,
                ::testing::HasSubstr("[info] Logged 200000 times in all (the first 3 are above): Orb: "
                                     "cameraShake is not set\n"));
    EXPECT_THAT(written, ::testing::HasSubstr("[info] Logged 200 times in all (the first 3 are above): slow "
                                              "frame\n"));
}

TEST(FileLogTest, DifferentWarningsPastTheKeptOnesAreOnlyCounted) {
    orbivore::testing::TemporaryFolder folder;
    FileLog log(folder.path() / "orbivore.log", FileLog::Echo::Silent);
    // 1500 different warnings, of which the first 1000 are kept and the other 500 only counted.
    for (std::size_t i = 0; i < WarningTally::kKeptLines + 500; ++i)
        log.warning("frame " + std::to_string(i) + " was slow");
    log.warning("frame 0 was slow");  // a kept one still counts
    const std::vector<std::string> kept = log.warnings();
    // The extra entry is the closing line with the number left out. It says 500 and not 501,
    // because the repeat of frame 0 is added to the entry already kept.
    ASSERT_EQ(kept.size(), WarningTally::kKeptLines + 1);
    EXPECT_EQ(kept.front(), "frame 0 was slow (logged 2 times)");
    EXPECT_EQ(kept[WarningTally::kKeptLines - 1], "frame 999 was slow");
    EXPECT_EQ(
        kept.back(),
        "... and 500 more warnings, past the first 1000 different ones, not kept here; the log file has "
        "them.");
}

TEST(FileLogTest, TheLogMovesAsideWhenItGrowsPastItsLimitDuringARun) {
    orbivore::testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "orbivore.log";
    const std::filesystem::path previous = folder.path() / "orbivore.log.1";
    const std::string line(100, 'x');
    {
        FileLog log(file, FileLog::Echo::Silent);
        for (int i = 0; i < 40000; ++i)  // 4 MB
            log.info(std::to_string(i) + line);
        log.info("last");
        EXPECT_TRUE(log.writesToFile());
    }
    EXPECT_LE(std::filesystem::file_size(file), FileLog::kRotateBytes);
    // The move may come just before or just after the line that crosses the limit, so the old file
    // may differ from it by one line either way. A written line is at most 7 bytes of tag, 5
    // digits, 100 letters and a line break, 113 in all, within the 120 allowed.
    EXPECT_LE(std::filesystem::file_size(previous), FileLog::kRotateBytes + line.size() + 20);
    EXPECT_GT(std::filesystem::file_size(previous), FileLog::kRotateBytes - line.size() - 20);
    const std::string newest = readFile(file);
    EXPECT_THAT(newest, ::testing::EndsWith("[info] last\n"));
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the text begins with the tag.
    EXPECT_EQ(newest.rfind("[info] ", 0), 0u) << "the file starts on a whole line";
}

constexpr int kThreads = 8;
constexpr int kLinesEach = 100;
static_assert(kThreads * kLinesEach <= WarningTally::kKeptLines, "every warning different and kept");

// Every thread writes its lines at once, numbered, while another reads the warnings kept.
template <typename AnyLog>
void writeFromThreads(AnyLog& log) {
    // One place for each writer and one for the reader. All wait until the last has arrived, so
    // the writing overlaps instead of each thread finishing before the next has started.
    std::latch start(kThreads + 1);
    std::atomic<bool> writing = true;
    // Reads the list while it grows. The size can be checked at any moment, as it may not pass the
    // 800 lines written in all, but the contents are left until the writers are done.
    std::thread reader([&] {
        start.arrive_and_wait();
        while (writing)
            EXPECT_LE(log.warnings().size(), static_cast<std::size_t>(kThreads * kLinesEach));
    });
    std::vector<std::thread> writers;
    for (int thread = 0; thread < kThreads; ++thread) {
        // The thread's number is captured by copy, since the loop changes it while the threads
        // run. The rest is captured by reference, which holds because every thread is joined
        // before this function returns.
        writers.emplace_back([&, thread] {
            start.arrive_and_wait();
            for (int line = 0; line < kLinesEach; ++line)
                log.warning(fmt::format("thread {} line {}", thread, line));
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    // Cleared only after the writers are joined, so the reader can go on reading up to their last
    // line. It must be cleared before the join below, which would otherwise wait for ever.
    writing = false;
    reader.join();
}

// Each line whole and once, and each thread's lines in the order it wrote them.
void expectEveryLineOnceInEachThreadsOrder(const std::vector<std::string>& lines) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesEach));
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : lines) {
        int thread = -1;
        int number = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &thread, &number), 2) << line;
        // Checked before the number is used as an index below.
        ASSERT_TRUE(thread >= 0 && thread < kThreads) << line;
        EXPECT_EQ(number, next[static_cast<std::size_t>(thread)]++) << line;
        // sscanf ignores whatever follows the second number, so the line is built again and
        // compared whole. This catches two lines run together.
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
    // The file is read after the log is closed, and its tags are cut off so that the same check
    // serves for the file and for the list in memory.
    std::vector<std::string> written;
    std::istringstream lines(readFile(file));
    for (std::string line; std::getline(lines, line);) {
        ASSERT_TRUE(line.starts_with("[warning] ")) << line;
        written.push_back(line.substr(std::string_view("[warning] ").size()));
    }
    expectEveryLineOnceInEachThreadsOrder(written);
}

// The same writers and the same check on the log that has no file, so both kinds are held to one
// rule.
TEST(ThreadHandOff, AMemoryLogKeepsTheWarningsOfEightThreadsAtOnceEachOnceAndInItsThreadsOrder) {
    MemoryLog log;
    writeFromThreads(log);
    expectEveryLineOnceInEachThreadsOrder(log.warnings());
}

}  // namespace
}  // namespace orbivore::engine
