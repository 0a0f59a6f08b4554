// A whole Timer round of the real content, recorded as every round is, then verified,
// played back and tampered with.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay/end_state.h"
#include "app/replay/replay_format.h"
#include "support/game_run.h"
#include "support/temporary_folder.h"

namespace orbivore::app {
namespace {

using orbivore::testing::GameRun;
using orbivore::testing::runGame;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Binary mode keeps line ends as they are on every platform, which the byte comparisons need. A
// file that cannot be opened gives an empty string, not an error.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

// Replaces the file if it exists. The stream is closed when the statement ends, so the file can be
// read straight after the call, but a failed write is not reported.
void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::filesystem::path> replaysIn(const std::filesystem::path& dataFolder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder / "replays"))
        files.push_back(entry.path());
    // Sorted so that at(0) means the same file on every platform; the directory itself promises no
    // order.
    std::sort(files.begin(), files.end());
    return files;
}

// The demo round (seed 7: it scores 330), played once for every test of the suite.
class TimerReplay : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as 4500 frames are too many to play for each
    // test. The folder must exist before the run, which gets its path.
    static void SetUpTestSuite() {
        folder_ = new orbivore::testing::TemporaryFolder;
        played_ =
            new GameRun(runGame({"orbivore", "--headless", "--scene", "timer2", "--autoplay", "--seed", "7",
                                 "--frames", "4500", "--summary", "--data-dir", folder_->path().string()}));
    }
    static void TearDownTestSuite() {
        delete played_;
        delete folder_;
    }

    // Shared by the whole suite, so tests only read from it. One that has to change a file works
    // in scratch_ or on a copy of the folder.
    const std::filesystem::path& data() const { return folder_->path(); }
    const GameRun& played() const { return *played_; }
    // Throws when the round left no replay, which ends the calling test with an error and not with
    // a wrong path.
    std::filesystem::path recorded() const { return replaysIn(data()).at(0); }
    // Decodes the file again on each call, so the caller may change what it gets without touching
    // the recording.
    Replay replay() const { return decodeReplay(readBytes(recorded()), "recorded").value(); }
    // A copy of the recorded replay, changed by `edit`, in a file of its own.
    std::string edited(const std::string& name, const std::function<void(Replay&)>& edit) const {
        Replay copy = replay();
        // A fatal assertion inside edit leaves edit alone: the file is still written and the test
        // goes on. The end digest is encoded as edit left it and not worked out again, which the
        // edited score tests rely on.
        edit(copy);
        const std::filesystem::path file = scratch_.path() / name;
        writeBytes(file, encodeReplay(copy));
        return file.string();
    }
    GameRun verify(const std::string& file) const { return runGame({"orbivore", "--verify", file}); }

    // Made new for each test, unlike folder_, so edited files of one test cannot meet those of
    // another. Within a test, two edits need two names.
    orbivore::testing::TemporaryFolder scratch_;

private:
    // Static, because the suite's set-up and tear-down have no test object to work on; inline, so
    // that no definition outside the class is needed.
    inline static orbivore::testing::TemporaryFolder* folder_ = nullptr;
    inline static GameRun* played_ = nullptr;
};

TEST_F(TimerReplay, TheRoundLeavesOneScoredReplayThatVerifies) {
    ASSERT_EQ(played().exitCode, 0) << played().err;
    // Exactly one file: the run stays in timer2 for all its 4500 frames and so makes a single
    // round.
    ASSERT_EQ(replaysIn(data()).size(), 1u);
    EXPECT_THAT(recorded().filename().string(), ::testing::EndsWith("-r00001-timer2-scored.orbivore-replay"));
    EXPECT_THAT(readBytes(recorded()), StartsWith("ORBIVORE REPLAY\n"));

    const GameRun verified = verify(recorded().string());
    EXPECT_EQ(verified.exitCode, 0) << verified.out << verified.err;
    EXPECT_THAT(verified.out,
                HasSubstr("reproduces round 1 (timer2, frames 1 to 4500): TimerHighScore 330."));
}

TEST_F(TimerReplay, PlayedBackHeadlessItPrintsTheSummaryTheRoundPrinted) {
    // Scene, seed, autoplay and frame count are all left out, so the playback has to take them, or
    // what came of them, from the replay.
    const GameRun again = runGame({"orbivore", "--headless", "--replay", recorded().string(), "--summary"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, played().out);
}

TEST_F(TimerReplay, OneInputFrameChangedFailsVerification) {
    const std::string file = edited("moved.orbivore-replay", [](Replay& replay) {
        // The autoplayer points somewhere every frame; one frame, in the thick of the round,
        // points 40 pixels to the side.
        std::uint64_t frame = 0;
        // Equal frames in a row are stored once with a count, so adding the count gives the last
        // frame of the run. Counts of 1000, 400 and 200 give 1000, 1400 and 1600, and the third
        // run would be the first to qualify.
        for (FrameRun& run : replay.frames) {
            frame += run.count;
            // The pointer is optional and has to be there before it is moved. The change applies
            // to every frame of the run, which is a single frame when its count is 1.
            if (frame >= 1500 && run.frame.input.pointer) {
                run.frame.input.pointer->x += 40;
                // Leaves after the first match, so that a single entry differs from the recording.
                return;
            }
        }
        // Reached when no entry qualified. Without it the file would equal the recording, and the
        // failed expectation below would not tell why.
        FAIL() << "no pointer move after frame 1500";
    });
    const GameRun verified = verify(file);
    EXPECT_EQ(verified.exitCode, 1);
    EXPECT_THAT(verified.out, HasSubstr("does not reproduce round 1 (timer2, frames 1 to 4500)"));
}

TEST_F(TimerReplay, AnEditedScoreFailsVerification) {
    const auto raiseScore = [](Replay& replay) {
        // Taking back() of an empty list is undefined, so an empty one has to stop the edit first.
        ASSERT_FALSE(replay.end.scores.empty());
        // Raises the recorded 330 to 430.
        replay.end.scores.back().second += 100;
    };
    // Left with the digest of the score it had, the end state gives itself away.
    const GameRun digestLeft = verify(edited("raised.orbivore-replay", raiseScore));
    EXPECT_EQ(digestLeft.exitCode, 1);
    EXPECT_THAT(digestLeft.out, HasSubstr("was edited"));
    // With a digest made to match, the round played again scores what it scored.
    const GameRun digestMatched = verify(edited("raised-and-digested.orbivore-replay", [&](Replay& replay) {
        raiseScore(replay);
        // Has to follow the raise: a digest taken before it would belong to 330 and lead to the
        // same refusal as the first case.
        replay.endDigest = endStateDigest(replay.end);
    }));
    EXPECT_EQ(digestMatched.exitCode, 1);
    EXPECT_THAT(
        digestMatched.out,
        HasSubstr("the best scores submitted: recorded TimerHighScore 430, replayed TimerHighScore 330"));
}

TEST_F(TimerReplay, AReplayOfAnotherBuildIsRefusedClearly) {
    const GameRun older = verify(edited("older.orbivore-replay", [](Replay& replay) {
        // Counted from the current constant, so the test still means an older build after the
        // version is raised.
        replay.header.simulationVersion = kSimulationVersion - 1;
        replay.header.buildVersion = "0.0.9";
    }));
    EXPECT_EQ(older.exitCode, 1);
    EXPECT_THAT(older.out, HasSubstr("was recorded by an older build (orbivore 0.0.9, simulation version " +
                                     std::to_string(kSimulationVersion - 1) + ")"));
    EXPECT_THAT(older.out, HasSubstr("Play it with the build that recorded it."));

    const GameRun otherFormat = verify(edited("format.orbivore-replay", [](Replay& replay) {
        // One above the format this build writes. The message must still name the build that wrote
        // the file, so that much of the header has to be readable in a format not known here.
        replay.header.formatVersion = kReplayFormatVersion + 1;
        replay.header.buildVersion = "9.0.0";
    }));
    EXPECT_EQ(otherFormat.exitCode, 1);
    EXPECT_THAT(otherFormat.out,
                HasSubstr("is a replay in format " + std::to_string(kReplayFormatVersion + 1) +
                          " (written by orbivore 9.0.0)"));

    const GameRun otherContent = verify(
        edited("content.orbivore-replay", [](Replay& replay) { replay.header.contentDigest[0] ^= 1; }));
    EXPECT_EQ(otherContent.exitCode, 1);
    EXPECT_THAT(otherContent.out, HasSubstr("was recorded with other content"));
}

TEST_F(TimerReplay, TheLeaderboardEntryIsVerifiedByItsReplayAndRefusedOnceTheFileIsEdited) {
    orbivore::testing::TemporaryFolder copy;
    // This test overwrites and then deletes the replay, so it works on a copy of the whole folder,
    // scores included, and leaves the suite's folder as it was.
    std::filesystem::copy(data(), copy.path(), std::filesystem::copy_options::recursive);
    const std::vector<std::string> leaderboard = {"orbivore", "--leaderboard", "TimerHighScore",
                                                  "--verify", "--data-dir",    copy.path().string()};
    const GameRun listed = runGame(leaderboard);
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // The pattern has to match the complete output, so it also proves that the board has a single
    // line.
    EXPECT_THAT(listed.out, ::testing::MatchesRegex("1\\.  330   [0-9-]+   verified       .*-timer2-scored"
                                                    "\\.orbivore-replay\n"));

    // Raised to 530 with its end-state digest made to match: the file is no longer the one
    // the round wrote.
    const std::filesystem::path file = replaysIn(copy.path()).at(0);
    Replay raised = decodeReplay(readBytes(file), "raised").value();
    raised.end.scores.back().second = 530;
    // Makes the file agree with itself, so the digest inside cannot give it away. What remains is
    // the SHA-256 stored with the score, outside the file.
    raised.endDigest = endStateDigest(raised.end);
    writeBytes(file, encodeReplay(raised));
    const GameRun refused = runGame(leaderboard);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.out,
                HasSubstr("NOT VERIFIED   its replay " + file.filename().string() + " was edited"));
    // The verdict stands in the list on standard output, and the reason for it on standard error.
    EXPECT_THAT(refused.err, HasSubstr("its SHA-256 differs from the one kept with the entry"));

    // The entry outlives its replay: the same command still lists the score, now with a different
    // reason.
    std::filesystem::remove(file);
    EXPECT_THAT(runGame(leaderboard).out,
                HasSubstr("NOT VERIFIED   its replay " + file.filename().string() + " is gone"));
}

TEST(GoldenSummary, TheDemoRoundPrintsTheStoredSummaryByteForByte) {
    // The release build is held to the same file by scripts/check-golden.sh (a CTest of
    // its own); scripts/refresh-golden.sh writes it when the game changes on purpose.
    orbivore::testing::TemporaryFolder folder;
    // Plays the round afresh in a folder with a path of its own, so nothing in the summary may
    // depend on where the data lies.
    const GameRun demo = runGame({"orbivore", "--headless", "--scene", "timer2", "--autoplay", "--seed", "7",
                                  "--frames", "4500", "--summary", "--data-dir", folder.path().string()});
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    // A stored file that cannot be read comes back as an empty string and fails the comparison, so
    // it cannot pass unnoticed.
    EXPECT_EQ(demo.out, readBytes(std::filesystem::path(ORBIVORE_TEST_DATA_DIR) / "golden" /
                                  "timer-round-seed7.summary.json"));
}

}  // namespace
}  // namespace orbivore::app
