// The window loop on a fake window: the game advances by the same time whatever the
// display's rate, and the window's input reaches it exactly once.

#include "app/window_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/run_summary.h"
#include "app/scripted_frame_source.h"
#include "fake_window.h"
#include "platform/input.h"
#include "platform/widgets.h"
#include "support/content_engine.h"
#include "support/test_engine.h"

namespace orbivore::app {
namespace {

using testing::ContentEngine;
using testing::FakeWindow;

// Runs engine frames from the loop while `more` says so; false when the loop ended first.
bool playWhile(WindowLoop& loop, engine::Engine& engine, const std::function<bool()>& more) {
    // The condition is asked before a frame is fetched, so a frame taken from the loop is also
    // run, and none is lost when the condition turns false.
    while (more()) {
        std::optional<Frame> frame = loop.next();
        if (!frame) return false;
        engine.runFrame(frame->deltaTime, frame->input);
    }
    return true;
}

// The pointer sweeps around the middle of the window, as a player's mouse would.
Vec2 sweep(double seconds) {
    // The place depends on time alone, so displays of different rates sample the same path. x
    // stays within 340 to 940 and y within 160 to 560; at 0 s the pointer is at about (640, 282).
    const double t = seconds;
    return {640 + 300 * std::sin(0.4 * t), 360 - 200 * std::sin(0.6 * t + 0.4)};
}

struct OrbRun {
    Vec3 start{0};  // where the orb was when the countdown ended
    Vec3 end{0};    // and two seconds of game time later
};

OrbRun flyTheOrb(double displayHertz) {
    ContentEngine game;
    EXPECT_EQ(game.error(), "");
    EXPECT_TRUE(game.engine().start("timer2"));
    FakeWindow window({displayHertz});
    window.followPath(sweep);
    WindowLoop loop(window, game.engine(), std::nullopt);
    auto orb = [&] { return game.world().find("player")->transform().position(); };
    OrbRun run;
    // Game time stands at 0 through the countdown, so this stops after the first frame that moves
    // the clock, and the start is read there.
    EXPECT_TRUE(playWhile(loop, game.engine(), [&] { return game.clock().time() == 0; }));
    run.start = orb();
    // Steps of a sixtieth may add up to a hair under 2.0; the slack of 1e-9 keeps such a sum from
    // costing one frame more.
    EXPECT_TRUE(playWhile(loop, game.engine(), [&] { return game.clock().time() < 2.0 - 1e-9; }));
    run.end = orb();
    return run;
}

// The 60 Hz run is the yardstick, and the allowed gap is 1 % of the distance it covered. That
// distance is checked first, since an orb that hardly moved would leave nothing to compare.
TEST(WindowLoop, TheOrbCoversTheSameGroundAtThirtySixtyAndAHundredAndFortyFourFramesASecond) {
    const OrbRun reference = flyTheOrb(60);
    const float covered = glm::length(reference.end - reference.start);
    ASSERT_GT(covered, 1.0f) << "the orb should have flown a fair way";
    for (double hertz : {30.0, 144.0}) {
        const OrbRun run = flyTheOrb(hertz);
        EXPECT_LT(glm::length(run.end - reference.end), 0.01f * covered) << hertz << " Hz";
    }
}

// Counts the edges of the keys and named buttons each frame step sees.
class InputTally final : public Component {
public:
    int spaceDowns = 0, spaceUps = 0, jumpDowns = 0, mouseDowns = 0, mouseUps = 0, fireDowns = 0, fireUps = 0;

protected:
    void onFrame() override {
        // Each query adds 0 or 1, so one frame step counts at most one edge of a kind. Two presses
        // handed over in the same step would show up as a missing count.
        spaceDowns += input().keyDown(keys::Space);
        spaceUps += input().keyUp(keys::Space);
        jumpDowns += input().buttonDown("Jump");
        mouseDowns += input().keyDown(keys::Mouse0);
        mouseUps += input().keyUp(keys::Mouse0);
        fireDowns += input().buttonDown("Fire");
        fireUps += input().buttonUp("Fire");
    }
};

struct LiveDisplay {
    const char* name;
    FakeWindow::Settings settings;
};

class LiveInput : public ::testing::TestWithParam<LiveDisplay> {};

// Some events lie 1 ms apart, less than a displayed frame (50 ms at 20 Hz, about 4 ms at 240 Hz),
// so the loop has to pass on the edges themselves, not just the state a key has when a frame
// begins.
TEST_P(LiveInput, EveryKeyButtonAndClickEdgeReachesTheGameExactlyOnce) {
    testing::TestEngine t(1, testing::gameConfiguration());
    InputTally& tally = t.add<InputTally>(t.object("Tally"));
    SceneObject& canvas = t.object("Canvas");
    t.add<Canvas>(canvas);
    t.add<RectTransform>(canvas, [](RectTransform& r) {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.size = {0, 0};
    });
    SceneObject& play = t.object("Play", "Untagged", true, &canvas);
    t.add<RectTransform>(play, [](RectTransform& r) { r.size = {200, 80}; });
    t.add<Image>(play);
    int clicks = 0;
    t.add<Button>(play, [&](Button& button) {
        button.onClick.push_back(HandlerBinding([&](const HandlerArgument&) { ++clicks; }, {}));
    });

    FakeWindow window(GetParam().settings);
    window.keyAt(0.10, SDLK_SPACE, true);
    window.keyAt(0.30, SDLK_SPACE, false);
    window.keyAt(0.500, SDLK_SPACE, true);  // a tap within one displayed frame
    window.keyAt(0.501, SDLK_SPACE, false);
    window.keyAt(0.70, SDLK_SPACE, true);
    // Space is down both before and after this pair, so comparing only the state between frames
    // would miss a release and a press.
    window.keyAt(0.900, SDLK_SPACE, false);  // let go and pressed again at once
    window.keyAt(0.901, SDLK_SPACE, true);
    window.keyAt(1.20, SDLK_SPACE, false);
    window.mouseAt(1.300, 640, 360, true);  // a quick click on the button
    window.mouseAt(1.301, 640, 360, false);
    window.mouseAt(1.50, 640, 360, true);  // a slow one
    window.mouseAt(1.70, 640, 360, false);
    window.mouseAt(1.80, 20, 20, true);  // beside it
    window.mouseAt(1.81, 20, 20, false);
    SDL_Event last{};
    last.type = SDL_MOUSEMOTION;
    last.motion.x = 300;
    last.motion.y = 200;
    window.at(1.9, last);
    t.engine().rendering().setScreenSize({FakeWindow::kWidth, FakeWindow::kHeight});

    WindowLoop loop(window, t.engine(), std::nullopt);
    // The last event is due at 1.9 s; the 0.3 s after it make six frames at 20 Hz, enough for it
    // to reach the game.
    ASSERT_TRUE(playWhile(loop, t.engine(), [&] { return window.seconds() < 2.2; }));
    // Space goes down at 0.10, 0.500, 0.70 and 0.901 s and up at 0.30, 0.501, 0.900 and 1.20 s. Of
    // the three mouse presses, the one at (20, 20) misses the button, hence two clicks.
    EXPECT_EQ(tally.spaceDowns, 4);
    EXPECT_EQ(tally.spaceUps, 4);
    EXPECT_EQ(tally.jumpDowns, 4) << "named buttons follow their keys";
    EXPECT_EQ(tally.mouseDowns, 3);
    EXPECT_EQ(tally.mouseUps, 3);
    EXPECT_EQ(tally.fireDowns, 3);
    EXPECT_EQ(tally.fireUps, 3);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(t.engine().input().key(keys::Space));
    // The window counts y from the top and the engine from the bottom, and the halves point at the
    // middle of a pixel: 300 becomes 300.5, and 200 becomes the height less 200.5.
    EXPECT_EQ(t.engine().input().pointerPosition(), Vec2(300.5f, FakeWindow::kHeight - 200.5f))
        << "the pointer is where the mouse went last";
    EXPECT_NEAR(t.clock().realTime(), window.seconds(), 0.05) << "the game keeps up with real time";
}

INSTANTIATE_TEST_SUITE_P(Displays, LiveInput,
                         ::testing::Values(LiveDisplay{"At20Hz", {20}}, LiveDisplay{"At30Hz", {30}},
                                           LiveDisplay{"At60Hz", {60}}, LiveDisplay{"At144Hz", {144}},
                                           LiveDisplay{"At240Hz", {240}},
                                           LiveDisplay{"VsyncReportedButNotDone", {60, true, false}},
                                           LiveDisplay{"NoVsync", {60, false, false}}),
                         [](const auto& instance) { return std::string(instance.param.name); });

std::string summaryOfAScriptShownAt(double displayHertz) {
    ContentEngine game;
    EXPECT_EQ(game.error(), "");
    EXPECT_TRUE(game.engine().start("timer2"));
    // A line starts with seconds or, after @, with a frame number: at 60 frames a second 4.1 s is
    // frame 246, and @290 falls at about 4.83 s, inside the 300 frames of the run.
    auto script = parseInputScript(
        "0    pointer 640 360\n"
        "3.2  pointer 1100 300\n"
        "4.0  pointer 300 650\n"
        "4.1  key down Space\n"
        "4.2  key up Space\n"
        "@290 click-at 1224 56\n",  // the pause button
        "round.txt", 60);
    EXPECT_TRUE(script.ok()) << script.error();
    FakeWindow window({displayHertz});
    window.keyAt(1.0, SDLK_ESCAPE, true);  // the window's own input is let go
    window.followPath(sweep);
    // The source and the loop get the same limit of 300 frames and the same rate of 60, which
    // makes 5 s of play.
    WindowLoop loop(window, game.engine(),
                    std::make_unique<ScriptedFrameSource>(60, std::move(script).value(), 300), 1.0 / 60, 300);
    // The condition stays true, so a false result can only mean that the loop itself ended.
    EXPECT_FALSE(playWhile(loop, game.engine(), [] { return true; })) << "the script ends the run";
    EXPECT_NEAR(window.seconds(), 5.0, 0.1) << "a script shown in a window plays in real time";
    return summaryJson(observeRun(game.world(), game.clock()));
}

TEST(WindowLoop, AScriptShownInAWindowGivesTheSameSummaryWhateverTheDisplaysRate) {
    const std::string reference = summaryOfAScriptShownAt(60);
    // Three runs cut short alike would also agree, so the reference must first prove to be a full
    // one.
    EXPECT_NE(reference.find("\"frames\": 300"), std::string::npos) << reference;
    EXPECT_EQ(summaryOfAScriptShownAt(30), reference);
    EXPECT_EQ(summaryOfAScriptShownAt(144), reference);
}

TEST(WindowLoop, EveryDisplayedFrameIsShownAndClosingTheWindowEndsTheLoop) {
    testing::TestEngine t;
    FakeWindow window({144});
    window.closeAt(1.0);
    WindowLoop loop(window, t.engine(), std::nullopt);
    std::uint64_t frames = 0;
    while (auto frame = loop.next()) {
        EXPECT_FLOAT_EQ(frame->deltaTime, 1.0f / 60);
        t.engine().runFrame(frame->deltaTime, frame->input);
        ++frames;
    }
    // In one second 144 pictures are shown but only 60 engine frames run; `next` returns for those
    // 60 and shows the other 84 without handing out a frame.
    EXPECT_NEAR(static_cast<double>(frames), 60, 1);
    EXPECT_NEAR(static_cast<double>(loop.displayedFrames()), 144, 2);
    EXPECT_EQ(static_cast<std::uint64_t>(window.shown()), loop.displayedFrames())
        << "every displayed frame shows a picture, those that ran no engine frame too";
}

// At 30 Hz one displayed frame holds two engine frames of a sixtieth, so the odd limit of 7 falls
// inside such a pair and must cut it.
TEST(WindowLoop, AFrameLimitCountsEngineFrames) {
    testing::TestEngine t;
    FakeWindow window({30});
    WindowLoop loop(window, t.engine(), 7);
    int frames = 0;
    while (auto frame = loop.next()) {
        t.engine().runFrame(frame->deltaTime, frame->input);
        ++frames;
    }
    EXPECT_EQ(frames, 7);
}

}  // namespace
}  // namespace orbivore::app
