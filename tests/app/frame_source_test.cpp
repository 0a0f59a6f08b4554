#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/input_script.h"
#include "app/recording_frame_source.h"
#include "app/scripted_frame_source.h"

namespace orbivore::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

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
    EXPECT_THAT(frames[2].input.keysPressed, ElementsAre(32));
    EXPECT_THAT(frames[2].input.keysReleased, ElementsAre(32));
    EXPECT_THAT(frames[2].input.axes, ElementsAre(Pair("Horizontal", -1.0f)));
    EXPECT_THAT(frames[2].input.clicks, ElementsAre("Go"));
    EXPECT_FALSE(frames[2].input.pointer);
    EXPECT_THAT(frames[3].input.clicks, IsEmpty());
    EXPECT_EQ(source.framesGiven(), 4u);
}

// Gives prepared frames, as a live source would.
class PreparedFrames final : public FrameSource {
public:
    explicit PreparedFrames(std::vector<Frame> frames) : frames_(std::move(frames)) {}
    std::optional<Frame> next() override {
        if (next_ == frames_.size()) return std::nullopt;
        return frames_[next_++];
    }

private:
    std::vector<Frame> frames_;
    std::size_t next_ = 0;
};

TEST(RecordingFrameSourceTest, ARecordingReadBackGivesTheSameInputInTheSameFrames) {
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
    const std::vector<Frame> original = {{0.016f, {}}, {0.02f, awkward}, {0.25f, {}}, {0.016f, click}};

    std::ostringstream text;
    RecordingFrameSource recorder(std::make_unique<PreparedFrames>(original), text, 1.0f / 60);
    std::vector<Frame> passed;
    while (auto frame = recorder.next())
        passed.push_back(std::move(*frame));
    ASSERT_EQ(passed.size(), original.size());
    EXPECT_EQ(recorder.framesPassed(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i)
        EXPECT_EQ(passed[i].deltaTime, original[i].deltaTime);  // the recorder changes nothing

    auto script = parseInputScript(text.str(), "recording.txt", 60);
    ASSERT_TRUE(script.ok()) << script.error() << "\n" << text.str();
    ScriptedFrameSource replay(60, std::move(script).value(), original.size());
    for (std::uint64_t frame = 1; frame <= original.size(); ++frame) {
        auto replayed = replay.next();
        ASSERT_TRUE(replayed);
        expectSameInput(replayed->input, original[frame - 1].input, frame);
        EXPECT_EQ(replayed->deltaTime, original[frame - 1].deltaTime)
            << "a live session keeps its frame times";
    }
}

}  // namespace
}  // namespace orbivore::app
