/*
 * Parses input scripts given as text and checks the timed events, or the exact message, that come
 * back. A line's time, in seconds or as a frame number, becomes a frame at a fixed rate, and its
 * event is compared by value. Other cases cover the order of lines, and what applyEvent makes of
 * one frame's events when they are applied in turn to a single InputFrame. The last case goes
 * through readInputScript, with paths that cannot be read as a script.
 */
#include "app/input_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/input.h"
#include "support/temporary_folder.h"

namespace orbivore::app {
namespace {

using ::testing::HasSubstr;

// Turns seconds into frames in the cases below: 0.5 s is frame 30, and 2.0 s is frame 120.
constexpr double kFps = 60;

struct GoodLine {
    const char* line;
    TimedEvent expected;
};

// Seconds times the rate is rounded up to a whole frame: 0.51 * 60 = 30.6 gives 31, and 0.001 * 60
// = 0.06 gives 1. A product that is over a whole number only by floating-point error must not move
// on to the next frame, and no event lands before frame 1.
TEST(InputScriptTest, GoodLinesGiveTheirEventAtTheFrameTheirTimeReaches) {
    // A # starts a comment even right after a word, but inside quotes it belongs to the name,
    // where \" stands for a quote. Key names are turned into codes, so "Space" and 32 give the
    // same event.
    const GoodLine cases[] = {
        {"0.5   pointer 640 360   # pixels", {30, PointerMove{{640, 360}}}},
        {"1.0 key down 32", {60, KeyChange{32, true}}},
        {"1.1 key up Space", {66, KeyChange{32, false}}},  // 1.1 * 60 is a hair above 66
        {"0 key down escape", {1, KeyChange{27, true}}},   // time 0 falls in the first frame
        {"0.001 key down A", {1, KeyChange{97, true}}},
        {"0.51 key down Mouse0", {31, KeyChange{323, true}}},
        {"@90 button down Fire", {90, ButtonChange{"Fire", true}}},
        {"2.2 button up Fire", {132, ButtonChange{"Fire", false}}},
        {"3 axis Horizontal -0.25", {180, AxisChange{"Horizontal", -0.25f}}},
        {"4.0 click PauseButton#no space before the comment", {240, Click{"PauseButton"}}},
        {R"(@1 click "Play #1 \"now\"")", {1, Click{"Play #1 \"now\""}}},
        {"4.5 click-at 1224 56.5", {270, ClickAt{{1224, 56.5f}}}},
    };
    for (const GoodLine& good : cases) {
        auto script = parseInputScript(good.line, "in.txt", kFps);
        // Stops here on failure, because the next lines use value(), which a failed parse does not
        // have.
        ASSERT_TRUE(script.ok()) << good.line << ": " << script.error();
        ASSERT_EQ(script.value().events.size(), 1u) << good.line;
        EXPECT_EQ(script.value().events[0], good.expected) << good.line;
    }
}

struct BadLine {
    const char* line;
    const char* message;
};

// Messages are compared whole, so a change of wording in the parser has to be made here too. Each
// script is a single line, hence the ":1:" in each message.
TEST(InputScriptTest, BadLinesNameTheFileTheLineAndTheFix) {
    // The cases include text that a number parser may well accept but a script must not: "inf" as
    // a time, and numbers outside their range, such as key 999 or a frame-time of 2.
    const BadLine cases[] = {
        {"jump",
         R"(in.txt:1: time "jump" is not a number; start the line with seconds (1.5) or a frame number (@90).)"},
        {"1.0 jump",
         R"(in.txt:1: "jump" is not an event; use pointer, key, button, axis, click, click-at or frame-time.)"},
        {"1.0   # nothing", R"(in.txt:1: time 1.0 has no event after it; add one, as in "1.0 key down 32".)"},
        {"-1 key down 32", "in.txt:1: time -1 is negative; times count seconds from 0."},
        {"inf key down 32",
         R"(in.txt:1: time "inf" is not a number; start the line with seconds (1.5) or a frame number (@90).)"},
        {"@0 key down 32", "in.txt:1: frame numbers start at 1 (the first frame); use @1 or later."},
        {"@1.5 key down 32",
         R"(in.txt:1: frame "@1.5" is not a whole number; write a frame as @ and a whole number, as in @90.)"},
        {"1 key down 999",
         R"(in.txt:1: "999" is not a key; give a code from 1 to 339 or a name such as Space, Escape, A, UpArrow, Mouse0.)"},
        {"1 key sideways 32", R"(in.txt:1: key needs down or up and a key, as in "1.0 key down 32".)"},
        {"1 pointer 640", R"(in.txt:1: pointer needs x and y in pixels, as in "0.5 pointer 640 360".)"},
        {"@3 frame-time 2",
         R"(in.txt:1: frame-time needs seconds from 0 to 1, as in "@12 frame-time 0.0172".)"},
        {"1 button down Fire Jump",
         R"(in.txt:1: button needs down or up and a name, as in "2.0 button down Fire".)"},
        {"1 axis Horizontal much",
         R"(in.txt:1: axis needs a name and a value from -1 to 1, as in "3.0 axis Horizontal 1".)"},
        {"1 click",
         R"(in.txt:1: click needs one object name, as in "4.0 click pausebutton" (quote names with spaces).)"},
        {R"(1 click "Play)", R"(in.txt:1: a quoted name has no closing '"'; close it.)"},
        {"1 click-at 1224", R"(in.txt:1: click-at needs x and y in pixels, as in "4.5 click-at 1224 56".)"},
        {R"(1 click "Play"Again)",
         R"(in.txt:1: a quoted name runs into the next word; put a space after the closing '"'.)"},
    };
    for (const BadLine& bad : cases) {
        auto script = parseInputScript(bad.line, "in.txt", kFps);
        ASSERT_FALSE(script.ok()) << bad.line;
        EXPECT_EQ(script.error(), bad.message);
    }
}

TEST(InputScriptTest, LineNumbersCountCommentsAndBlankLinesAndTimesMayNotGoBack) {
    // @100 is frame 100, before 2.0 s = frame 120, although the units differ.
    auto mixed = parseInputScript("# warm up\n\n2.0 key down 32\r\n@100 key up 32\n", "in.txt", kFps);
    ASSERT_FALSE(mixed.ok());
    EXPECT_EQ(
        mixed.error(),
        "in.txt:4: time @100 (frame 100) comes before time 2.0 (frame 120) of line 3; times must not go "
        "backwards, so order the lines by time.");

    // Both fall in frame 31, but the seconds still go back.
    auto sameFrame = parseInputScript("0.51 key down 32\n0.505 key up 32\n", "in.txt", kFps);
    // 0.51 * 60 = 30.6 and 0.505 * 60 = 30.3 both round up to 31, so comparing frames alone would
    // let this pair through.
    ASSERT_FALSE(sameFrame.ok());
    EXPECT_THAT(sameFrame.error(), HasSubstr("in.txt:2: time 0.505 (frame 31) comes before time 0.51"));

    // Equal times are allowed, even in mixed units: 1 s, @60 and 1.0 s are all frame 60.
    auto equal = parseInputScript("1 key down 32\n@60 key up 32\n1.0 click Go\n", "in.txt", kFps);
    ASSERT_TRUE(equal.ok()) << equal.error();
    EXPECT_EQ(equal.value().lastFrame(), 60u);
}

// A click-at sets the pointer and also presses and releases Mouse0 in the same frame. A frame
// holds one pointer position, so a later move in that frame would drag the click elsewhere.
TEST(InputScriptTest, AClickAtAPointIsItsFramesLastPointerPosition) {
    auto clickFirst = parseInputScript("@5 pointer 1 1\n@5 click-at 20 30\n@5 key down 32\n", "in.txt", kFps);
    ASSERT_TRUE(clickFirst.ok()) << clickFirst.error();
    engine::InputFrame frame;
    float deltaTime = 0;
    // All three lines fall in frame 5, so their events can be applied to one InputFrame without
    // sorting them by frame.
    for (const TimedEvent& event : clickFirst.value().events)
        applyEvent(event.event, frame, deltaTime);
    // The click's position replaces the 1 1 of the earlier pointer line, which is allowed because
    // it comes before the click.
    EXPECT_EQ(frame.pointer, Vec2(20, 30));
    // Presses keep the order of the script: the click's button first, then key 32. Only the button
    // is released, since no line lets the key up.
    EXPECT_EQ(frame.keysPressed, (std::vector<int>{keys::Mouse0, 32}));
    EXPECT_EQ(frame.keysReleased, std::vector<int>{keys::Mouse0});

    // A plain move and a second click are refused alike, with the same message, once the frame has
    // clicked at a point.
    for (const char* moved :
         {"@5 click-at 20 30\n@5 pointer 1 1\n", "@5 click-at 20 30\n@5 click-at 40 50\n"}) {
        auto script = parseInputScript(moved, "in.txt", kFps);
        ASSERT_FALSE(script.ok()) << moved;
        EXPECT_EQ(
            script.error(),
            "in.txt:2: frame 5 already clicks at a point on line 1, and a frame has one pointer position; "
            "move this line to frame 6 or later.");
    }
}

TEST(InputScriptTest, AFileThatCannotBeReadIsNamedWithTheFlagToCheck) {
    orbivore::testing::TemporaryFolder folder;
    auto missing = readInputScript(folder.path() / "missing.txt", kFps);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "Cannot read the input script \"" + (folder.path() / "missing.txt").string() +
                                   "\": there is no such file. Check the path given to --input.");

    // The folder itself exists, so this must not be reported as a missing file.
    auto isFolder = readInputScript(folder.path(), kFps);
    ASSERT_FALSE(isFolder.ok());
    EXPECT_THAT(isFolder.error(), HasSubstr("it is a folder"));
}

}  // namespace
}  // namespace orbivore::app
