/*
 * Encodes replays to bytes, decodes them again and checks that nothing changed, comparing floats
 * by their bits. One replay with awkward values in its fields is the starting point for the
 * format's cases: each one encodes it, or a copy with a single part altered, and damages the bytes
 * where it needs to. Refusals are checked by their message, which names the file passed to
 * decodeReplay. The last case leaves the format aside and checks how ReplayFolder names its files
 * and which ones pruning keeps.
 */
#include "app/replay/replay_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "app/replay/replay_folder.h"
#include "engine/host/file_log.h"
#include "support/temporary_folder.h"

namespace orbivore::app {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A frame with no screen size and no clock readings. With the default input it has nothing in it
// but its time step.
RecordedFrame frame(float deltaTime, engine::InputFrame input = {}) {
    return RecordedFrame{deltaTime, std::move(input), std::nullopt, {}};
}

// A replay with something in every field the format has.
Replay everything() {
    Replay replay;
    replay.header.buildVersion = "1.2.3";
    replay.header.contentDigest = sha256("content");
    // All 64 bits are set, so a seed that passes through a signed or narrower type on the way
    // comes back changed.
    replay.header.seed = 0xFFFFFFFFFFFFFFFFull;
    replay.header.firstScene = "Play Again";
    replay.header.screenSize = Vec2(1280, 720);
    replay.header.fullscreen = true;
    replay.header.sessionStartMs = 1798123456789;
    replay.header.ads = {0.1, 0.25, 3.5, engine::AdViewer::CloseEarly};
    // One preference of each kind: whole number, float and string. The string has a zero byte in
    // the middle, so its length of 6 is given; without it the text would end at "orbi".
    replay.start.prefs = {{"money", 5}, {"musicVolume", 0.1f}, {"SelectedPlayer", std::string("orbi\0x", 6)}};
    replay.start.files = {{"input.settings", "Jump=32\n"}};
    // One score has a round and the other has none, and the second has a negative score and a
    // negative time, so signs and the absent value have to survive.
    replay.start.scores = {
        {3, "TimerHighScore", 430, engine::WallTime(std::chrono::milliseconds(17981234)), 2},
        {4, "RelaxHighScore", -1, engine::WallTime(std::chrono::milliseconds(-5)), std::nullopt}};
    replay.start.achievements = {{"TimerGoodPilot", engine::WallTime(std::chrono::milliseconds(99))}};
    replay.start.wallClock = {0, 3};

    engine::InputFrame awkward;
    // 0.1f has no exact binary form, so a pointer written as rounded decimal text could come back
    // different.
    awkward.pointer = Vec2(0.1f, 719.75f);
    awkward.keysPressed = {32, 323};
    awkward.keysReleased = {97};
    awkward.buttonsPressed = {"Fire"};
    awkward.buttonsReleased = {"Jump", "Fire"};
    awkward.axes = {{"Horizontal", -0.3f}, {"Odd axis", 1e-7f}};
    // Spaces, #, quotes and a backslash would trip a text format that does not escape them. "Play
    // Again" comes twice because repeated clicks must not be merged.
    awkward.clicks = {"Play Again", "Back #2", "say \"hi\"", "C:\\path", "Play Again"};
    engine::InputFrame whole;
    // 16777216 is 2 to the 24th, the end of the range in which a float holds every whole number
    // exactly. The -3 adds a sign to a whole value.
    whole.pointer = Vec2(-3, 16777216);
    engine::InputFrame negativeZero;
    // Negative zero equals zero under ==, so only the comparison of bits in expectSameFrames can
    // tell whether the sign was lost.
    negativeZero.pointer = Vec2(-0.0f, 0.0f);
    RecordedFrame resized = frame(0.02f);
    resized.screenSize = Vec2(1920, 1080);
    resized.wallClock = {1200, -7};
    // The counts add up to 1+2+1+1+1+1+1+2 = 10, which has to match the last frame of the round
    // and the frame count of the end state below. Neighbouring runs of equal frames, such as the
    // first two, stand apart on purpose: reading must not join them.
    replay.frames = {{frame(1.0f / 60), 1}, {frame(1.0f / 60), 2},    {frame(0.02f, awkward), 1},
                     {resized, 1},          {frame(0.02f, whole), 1}, {frame(0.02f, negativeZero), 1},
                     {frame(0.25f), 1},     {frame(0.25f), 2}};
    replay.round = {2, "timer2", 3, 10};
    replay.end.scene = "timer2";
    replay.end.frames = 10;
    replay.end.gameTime = 72.00000375509262;
    replay.end.realTime = 75.1;
    replay.end.signals = {"timesup"};
    replay.end.labels = {{"Letters", "SCORE: 430"}, {"Letters", "again"}};
    replay.end.objects = {{"food(Clone)", 46}};
    replay.end.scores = {{"TimerHighScore", 420}, {"TimerHighScore", 430}};
    replay.end.achievements = {"TimerGoodPilot"};
    replay.end.prefs = {{"VetraScore", 430}};
    replay.end.world = sha256("world");
    // Has to come last: the digest covers the end state as it is now, so a field of it changed
    // afterwards would no longer match.
    replay.endDigest = endStateDigest(replay.end);
    return replay;
}

// Compares run by run, not frame by frame. It returns void because the ASSERT macros need that,
// and a failed one leaves only this function: the calling test goes on.
void expectSameFrames(const Replay& read, const Replay& written) {
    ASSERT_EQ(read.frameCount(), written.frameCount());
    ASSERT_EQ(read.frames.size(), written.frames.size()) << "runs of empty frames are kept as runs";
    for (std::size_t i = 0; i < read.frames.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "run " << i);
        const RecordedFrame& got = read.frames[i].frame;
        const RecordedFrame& want = written.frames[i].frame;
        EXPECT_EQ(read.frames[i].count, written.frames[i].count);
        // Bits rather than ==, which would take -0.0 for 0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got.deltaTime), std::bit_cast<std::uint32_t>(want.deltaTime));
        // Both must have a pointer or both lack one before either is dereferenced below.
        ASSERT_EQ(got.input.pointer.has_value(), want.input.pointer.has_value());
        if (want.input.pointer) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got.input.pointer->x),
                      std::bit_cast<std::uint32_t>(want.input.pointer->x));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got.input.pointer->y),
                      std::bit_cast<std::uint32_t>(want.input.pointer->y));
        }
        EXPECT_EQ(got.input.keysPressed, want.input.keysPressed);
        EXPECT_EQ(got.input.keysReleased, want.input.keysReleased);
        EXPECT_EQ(got.input.buttonsPressed, want.input.buttonsPressed);
        EXPECT_EQ(got.input.buttonsReleased, want.input.buttonsReleased);
        EXPECT_EQ(got.input.axes, want.input.axes);
        EXPECT_EQ(got.input.clicks, want.input.clicks);
        EXPECT_EQ(got.screenSize, want.screenSize);
        EXPECT_EQ(got.wallClock, want.wallClock);
    }
}

TEST(ReplayFormat, AReplayReadBackIsTheReplayThatWasWrittenToTheBit) {
    const Replay written = everything();
    const std::string bytes = encodeReplay(written);
    EXPECT_THAT(bytes, StartsWith("ORBIVORE REPLAY\n"));
    auto read = decodeReplay(bytes, "all.orbivore-replay");
    ASSERT_TRUE(read.ok()) << read.error();
    const Replay& replay = read.value();
    EXPECT_EQ(replay.header, written.header);
    EXPECT_EQ(replay.start.prefs, written.start.prefs);
    EXPECT_EQ(replay.start.files, written.start.files);
    // Checked with ASSERT, since the lines below index both scores.
    ASSERT_EQ(replay.start.scores.size(), 2u);
    EXPECT_EQ(replay.start.scores[0].submitted, written.start.scores[0].submitted);
    EXPECT_EQ(replay.start.scores[0].round, 2);
    EXPECT_EQ(replay.start.scores[1].round, std::nullopt);
    EXPECT_EQ(replay.start.achievements[0].achievement, "TimerGoodPilot");
    EXPECT_EQ(replay.start.wallClock, written.start.wallClock);
    EXPECT_EQ(replay.round.number, 2u);
    EXPECT_EQ(replay.round.lastFrame, 10u);
    expectSameFrames(replay, written);
    EXPECT_EQ(replay.end, written.end);
    EXPECT_EQ(replay.endDigest, written.endDigest);
    // Also covers what is not compared by name above, such as the scores' keys and the round's
    // scene: a difference there would show in the bytes.
    EXPECT_EQ(encodeReplay(replay), bytes) << "writing what was read gives the same bytes";
}

TEST(ReplayFormat, ARunOfFramesWithNothingInThemTakesAFewBytes) {
    Replay idle = everything();
    // The baseline is one run of a single frame. The second run then brings the total to 1 + 99999
    // = 100000 frames, and the round's last frame has to follow it.
    idle.frames = {{frame(1.0f / 60), 1}};
    idle.round = {1, "timer2", 1, 1};
    const std::size_t one = encodeReplay(idle).size();
    idle.frames.push_back({frame(1.0f / 60), 99999});
    idle.round.lastFrame = 100000;
    // The six bytes cover both the added run and the larger last frame number, so the size must
    // depend on the number of runs and not on the frames in them.
    EXPECT_LE(encodeReplay(idle).size(), one + 6);
    auto read = decodeReplay(encodeReplay(idle), "idle");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().frameCount(), 100000u);
}

// Tries each proper prefix, from no bytes at all to one byte short, so the decoder has to notice
// the end of its input wherever it falls. The full length is left out because that file is good.
TEST(ReplayFormat, EveryCutShortOrLengthenedFileIsRefusedWithTheByteWhereItBroke) {
    const std::string bytes = encodeReplay(everything());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        auto read = decodeReplay(std::string_view(bytes).substr(0, length), "cut.orbivore-replay");
        ASSERT_FALSE(read.ok()) << "cut at " << length;
        EXPECT_THAT(read.error(), StartsWith("cut.orbivore-replay is ")) << "cut at " << length;
    }
    auto longer = decodeReplay(bytes + "x", "longer.orbivore-replay");
    ASSERT_FALSE(longer.ok());
    EXPECT_THAT(longer.error(), HasSubstr("1 bytes follow the end of the replay"));
}

TEST(ReplayFormat, CountsAndRunsLargerThanTheFileCanHoldAreRefused) {
    Replay replay = everything();
    // The round and the run are raised together to 16777217. If only one were, the two would
    // disagree and the replay could be refused for that instead of for the limit. The encoder
    // writes such a replay without complaint; the check is the decoder's.
    replay.round.lastFrame = kMostReplayFrames + 1;
    replay.frames = {{frame(1.0f / 60), kMostReplayFrames + 1}};
    auto tooLong = decodeReplay(encodeReplay(replay), "long");
    ASSERT_FALSE(tooLong.ok());
    EXPECT_THAT(tooLong.error(), HasSubstr("past the 16777216 frames a replay may hold"));

    // A run that claims more frames than the round has.
    replay = everything();
    // The frames still add up to 10, while the round now ends at frame 2.
    replay.round.lastFrame = 2;
    auto overrun = decodeReplay(encodeReplay(replay), "overrun");
    ASSERT_FALSE(overrun.ok());
    EXPECT_THAT(overrun.error(), HasSubstr("does not fit"));
}

TEST(ReplayFormat, AdSettingsNoRunCouldHaveAreRefused) {
    // A value none of the viewers has, made by a cast, as a damaged file could hold it.
    const engine::AdViewer unknownViewer = static_cast<engine::AdViewer>(7);
    // The fields are two rates, a delay in seconds and the viewer. NaN has its own case because
    // each ordered comparison with it is false, so a test for "below 0 or above 60" would let it
    // pass.
    const std::pair<RecordedAdSettings, std::string> cases[] = {
        {{1.5, 0, 1, engine::AdViewer::Nobody}, "rates must lie from 0 to 1"},
        {{0.5, -0.1, 1, engine::AdViewer::Nobody}, "rates must lie from 0 to 1"},
        {{1, 0, std::nan(""), engine::AdViewer::Nobody}, "delay from 0 to 60 s"},
        {{1, 0, 1, unknownViewer}, "the ads' viewer is 7"},
    };
    // Starts from a fresh, good replay each time, so the ad settings are the only reason to refuse
    // it.
    for (const auto& [ads, message] : cases) {
        Replay replay = everything();
        replay.header.ads = ads;
        auto decoded = decodeReplay(encodeReplay(replay), "ads");
        ASSERT_FALSE(decoded.ok()) << message;
        EXPECT_THAT(decoded.error(), HasSubstr(message));
    }
}

TEST(ReplayFormat, TheVersionsAreReadFromAFileOfAnyLaterFormat) {
    Replay later = everything();
    later.header.formatVersion = kReplayFormatVersion + 1;
    // The opening line takes 16 bytes, and the two versions fit in the 14 after it. The rest is
    // replaced with text that is no replay, so readReplayVersions must not look further than the
    // versions.
    const std::string bytes = encodeReplay(later).substr(0, 30) + "whatever a later format holds";
    auto versions = readReplayVersions(bytes, "later");
    ASSERT_TRUE(versions.ok()) << versions.error();
    EXPECT_EQ(versions.value().format, kReplayFormatVersion + 1);
    EXPECT_EQ(versions.value().build, "1.2.3");
    // The full decoder has to stop at the version and say which format it reads, rather than
    // report the bytes after it as damage.
    auto read = decodeReplay(bytes, "later");
    ASSERT_FALSE(read.ok());
    EXPECT_THAT(read.error(), HasSubstr("this build reads format " + std::to_string(kReplayFormatVersion)));
}

TEST(ReplayFolder, PruningKeepsTheNewestFiftyAndEveryScoredOrNamedReplay) {
    orbivore::testing::TemporaryFolder data;
    engine::MemoryLog log;
    ReplayFolder folder(data.path() / "replays", log);
    std::vector<std::string> names;
    for (std::uint32_t round = 1; round <= 60; ++round) {
        // Round 2 is among the oldest, so only its mark as scored can save it from pruning.
        const bool scored = round == 2;
        auto name = folder.write(replayStem(1798123456789, round, "timer2", scored), "bytes");
        ASSERT_TRUE(name) << round;
        names.push_back(*name);
    }
    // The stem is the session start in UTC down to the millisecond, then the round padded to five
    // digits, then the scene. The rounds share one start time, so here the round number is what
    // sets the names apart.
    EXPECT_EQ(names[0], "20261224-144416-789-r00001-timer2.orbivore-replay");
    EXPECT_EQ(names[1], "20261224-144416-789-r00002-timer2-scored.orbivore-replay");
    // The space and the exclamation mark each become an underscore in the file name.
    EXPECT_EQ(*folder.write(replayStem(1798123456789, 1, "timer 2!", false), "x"),
              "20261224-144416-789-r00001-timer_2_.orbivore-replay");
    // The stem is that of names[0], which exists already, so a -2 goes in before the extension.
    EXPECT_EQ(*folder.write(replayStem(1798123456789, 1, "timer2", false), "x"),
              "20261224-144416-789-r00001-timer2-2.orbivore-replay")
        << "a name taken is never overwritten";
    // names[4] is round 5, old enough to go if it were not named here. The folder holds 62 files
    // by now, the 60 from the loop and the two written after it, and 10 of them must go.
    folder.prune({names[4]});
    // Read from the disk rather than asked of the folder object, so the check rests on the files
    // that are really left.
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left.size(), 50u + 2u);  // the newest 50, the scored one and the named one
    EXPECT_TRUE(left.count(names[1]));
    EXPECT_TRUE(left.count(names[4]));
    EXPECT_FALSE(left.count(names[0]));
    EXPECT_TRUE(left.count(names[59]));
    EXPECT_TRUE(log.warnings().empty());
}

}  // namespace
}  // namespace orbivore::app
