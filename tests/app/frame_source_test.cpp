/*
 * Checks the sources that hand the engine its frames: one built from an input script, one that
 * records what passes through it, and one that plays a recording back. The script test drains its
 * source and looks at each frame's input. The recording test sends prepared frames through the
 * recorder while an engine runs them, decodes the resulting bytes and compares the replayed frames
 * with the originals. Both the live session and the replay use the same engine and session clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/input_script.h"
#include "app/recording_frame_source.h"
#include "app/replay/replay_format.h"
#include "app/replay/replay_frame_source.h"
#include "app/replay/replay_recorder.h"
#include "app/scripted_frame_source.h"
#include "engine/world/scene_library.h"
#include "support/test_engine.h"

namespace orbivore::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Compares field by field, so a failure names the part that differs, and the trace adds the frame
// number. The pointer is read only when both sides have one; a pointer on one side alone already
// fails the check before it.
void expectSameInput(const engine::InputFrame& actual, const engine::InputFrame& expected,
                     std::uint64_t frame) {
    SCOPED_TRACE(::testing::Message() << "frame " << frame);
    EXPECT_EQ(actual.pointer.has_value(), expected.pointer.has_value());
    if (actual.pointer && expected.pointer) {
        EXPECT_EQ(*actual.pointer, *expected.pointer);
    }
    EXPECT_EQ(actual.keysPressed, expected.keysPressed);
    EXPECT_EQ(actual.keysReleased, expected.keysReleased);
    EXPECT_EQ(actual.buttonsPressed, expected.buttonsPressed);
    EXPECT_EQ(actual.buttonsReleased, expected.buttonsReleased);
    EXPECT_EQ(actual.axes, expected.axes);
    EXPECT_EQ(actual.clicks, expected.clicks);
}

TEST(ScriptedFrameSourceTest, EventsArriveInTheirFrameCombinedAndTheLimitEndsTheSource) {
    // The lines are out of time order on purpose: key up comes before key down for the same frame.
    // Frame numbers start at 1, so "@3" lands in frames[2], and time 0 lands in frames[0].
    auto script = parseInputScript(
        "0 pointer 1 2\n"
        "@3 key up 32\n"
        "0.05 key down 32\n"  // 0.05 s at 60 fps: frame 3
        "@3 axis Horizontal 1\n"
        "@3 axis Horizontal -1\n"  // the last value of a frame wins
        "@3 click Go\n"
        "@9 click TooLate\n",
        "in.txt", 60);
    ASSERT_TRUE(script.ok()) << script.error();
    // The limit of 4 frames ends the source before frame 9, so the TooLate click is never
    // delivered.
    ScriptedFrameSource source(60, std::move(script).value(), 4);

    std::vector<Frame> frames;
    while (auto frame = source.next())
        frames.push_back(std::move(*frame));

    ASSERT_EQ(frames.size(), 4u);
    for (const Frame& frame : frames)
        EXPECT_EQ(frame.deltaTime, 1.0f / 60);
    ASSERT_TRUE(frames[0].input.pointer);
    EXPECT_EQ(*frames[0].input.pointer, Vec2(1, 2));
    expectSameInput(frames[1].input, {}, 2);
    // A press and a release in one frame are both kept; neither cancels the other.
    EXPECT_THAT(frames[2].input.keysPressed, ElementsAre(32));
    EXPECT_THAT(frames[2].input.keysReleased, ElementsAre(32));
    EXPECT_THAT(frames[2].input.axes, ElementsAre(Pair("Horizontal", -1.0f)));
    EXPECT_THAT(frames[2].input.clicks, ElementsAre("Go"));
    // The pointer is present only in the frame where the script sets it and is not carried
    // forward.
    EXPECT_FALSE(frames[2].input.pointer);
    EXPECT_THAT(frames[3].input.clicks, IsEmpty());
    EXPECT_EQ(source.framesGiven(), 4u);
}

// Gives prepared frames, as a live source would.
class PreparedFrames final : public FrameSource {
public:
    explicit PreparedFrames(std::vector<Frame> frames) : frames_(std::move(frames)) {}
    // Returns a copy of the next frame, and nullopt on every call after the last one.
    std::optional<Frame> next() override {
        if (next_ == frames_.size()) return std::nullopt;
        return frames_[next_++];
    }

private:
    std::vector<Frame> frames_;
    std::size_t next_ = 0;
};

TEST(RecordingFrameSourceTest, ARecordingReadBackGivesTheSameInputInTheSameFrames) {
    // Values that a careless text format would damage: floats with no exact decimal form, a very
    // small axis value, and names with spaces, a hash, quotes and a backslash.
    engine::InputFrame awkward;
    awkward.pointer = Vec2(0.1f, 719.75f);
    awkward.keysPressed = {32, 323};
    awkward.keysReleased = {97};
    awkward.buttonsPressed = {"Fire"};
    awkward.buttonsReleased = {"Jump"};
    awkward.axes = {{"Horizontal", -0.3f}, {"Odd axis", 1e-7f}};
    awkward.clicks = {"Play Again", "Back #2", "say \"hi\"", "C:\\path"};
    engine::InputFrame click;
    click.clicks = {"PauseButton"};
    engine::InputFrame wholePixels;
    wholePixels.pointer = Vec2(-3, 1200);
    // Frames without input stand between and after the others, so a recording that dropped them
    // would shift later input to the wrong frame. The differing frame times have to survive as
    // well.
    const std::vector<Frame> original = {{0.016f, {}},    {0.02f, awkward},      {0.25f, {}}, {0.25f, {}},
                                         {0.016f, click}, {0.016f, wholePixels}, {0.016f, {}}};

    testing::RecordingLog* log = nullptr;
    engine::MemoryPreferenceStore* prefs = nullptr;
    auto engine = testing::makeTestEngine(1, log, prefs);
    auto library = std::make_unique<engine::CodeSceneLibrary>();
    library->add("arena", [](engine::World&) {});
    engine->setLibrary(std::move(library));
    SessionWallClock clock = SessionWallClock::replaying(0);
    ReplayHeader header;
    header.firstScene = "arena";
    // The recorder is attached before the engine starts its scene, so the session is under
    // recording from its first frame.
    ReplayRecorder recorder(*engine, nullptr, clock, header, {}, std::nullopt);
    ASSERT_TRUE(engine->start("arena"));
    RecordingFrameSource source(std::make_unique<PreparedFrames>(original), recorder);
    std::vector<Frame> passed;
    while (auto frame = source.next()) {
        // The engine runs each frame before the next is requested, as in a live loop. The frame is
        // moved into the list only afterwards, because the engine still reads its input here.
        engine->runFrame(frame->deltaTime, frame->input);
        passed.push_back(std::move(*frame));
    }
    // The session is ended before lastReplay() is read below, so the recording covers the whole
    // run.
    recorder.endSession();
    // Stops the test on a mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(passed.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i)
        EXPECT_EQ(passed[i].deltaTime, original[i].deltaTime);  // the recorder changes nothing

    auto replay = decodeReplay(recorder.lastReplay(), "recording");
    ASSERT_TRUE(replay.ok()) << replay.error();
    EXPECT_EQ(replay.value().frameCount(), original.size());
    ReplayFrameSource replayed(replay.value(), *engine, clock);
    // Frames count from 1 here, to match the trace messages, hence the frame - 1 when indexing the
    // originals.
    for (std::uint64_t frame = 1; frame <= original.size(); ++frame) {
        auto again = replayed.next();
        ASSERT_TRUE(again);
        expectSameInput(again->input, original[frame - 1].input, frame);
        EXPECT_EQ(again->deltaTime, original[frame - 1].deltaTime) << "a live session keeps its frame times";
    }
    EXPECT_FALSE(replayed.next()) << "the replay ends with the round";
}

}  // namespace
}  // namespace orbivore::app
