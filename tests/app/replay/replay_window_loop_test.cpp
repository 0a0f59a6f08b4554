// The replay player's keys, in a window without a display.

#include "app/replay/replay_window_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/fake_window.h"
#include "engine/world/scene_library.h"
#include "support/test_engine.h"

namespace orbivore::app {
namespace {

using ::testing::HasSubstr;

struct Given {
    double seconds;       // the window's real time when the frame was given
    std::uint64_t frame;  // its session frame
    std::string overlay;
};

TEST(ReplayWindowLoop, SpaceAPeriodAndTheDigitsPauseStepAndSpeedThePlaybackAndEscapeStopsIt) {
    testing::RecordingLog* log = nullptr;
    engine::MemoryPreferenceStore* prefs = nullptr;
    auto engine = testing::makeTestEngine(1, log, prefs);
    auto library = std::make_unique<engine::CodeSceneLibrary>();
    library->add("arena", [](engine::World&) {});
    engine->setLibrary(std::move(library));
    ASSERT_TRUE(engine->start("arena"));

    Replay replay;
    replay.round = {1, "arena", 1, 400};
    // One entry with a count of 400 stands for the whole round: 400 equal frames of a sixtieth of
    // a second with no input.
    replay.frames = {{RecordedFrame{1.0f / 60, {}, std::nullopt, {}}, 400}};
    SessionWallClock clock = SessionWallClock::replaying(0);
    testing::FakeWindow window({});
    window.keyAt(0.5, SDLK_SPACE, true);   // pause
    window.keyAt(1.0, SDLK_PERIOD, true);  // one frame on
    window.keyAt(1.5, SDLK_SPACE, true);   // go on
    // Given at the same moment as the Space that resumes, so the playback goes straight from
    // paused to x4.
    window.keyAt(1.5, SDLK_4, true);       // at x4
    window.keyAt(5.0, SDLK_ESCAPE, true);
    ReplayWindowLoop loop(window, *engine, std::make_unique<ReplayFrameSource>(replay, *engine, clock), 1,
                          1.0 / 60);

    std::vector<Given> given;
    std::uint64_t frame = 0;
    // Ends when next() gives no frame, which Escape brings about; running out of recorded frames
    // does not.
    while (auto next = loop.next()) {
        engine->runFrame(next->deltaTime, next->input);
        given.push_back({window.seconds(), ++frame, loop.overlay()});
    }
    ASSERT_FALSE(given.empty());
    const auto framesBetween = [&](double from, double to) {
        int count = 0;
        // Counts from just after the first time up to and including the second.
        for (const Given& g : given)
            count += g.seconds > from && g.seconds <= to;
        return count;
    };
    EXPECT_NEAR(framesBetween(0, 0.5), 30, 2) << "at x1, 60 frames a second";
    // Starts a little after the key at 0.5, which leaves room for a frame already due then.
    EXPECT_EQ(framesBetween(0.55, 0.99), 0) << "paused";
    EXPECT_EQ(framesBetween(0.99, 1.45), 1) << "the period steps one frame";
    // Half a second at 4 times 60 frames is 120.
    EXPECT_NEAR(framesBetween(1.6, 2.1), 120, 6) << "at x4, 240 frames a second";
    // About 30 frames ran before the pause and 1 during it. The other 369 take some 1.54 seconds
    // at 240 a second, so the round is over near 3.04, well before Escape at 5.0.
    EXPECT_EQ(given.back().frame, 400u) << "the whole round ran";
    EXPECT_GE(window.seconds(), 5.0) << "the last picture stays up until Escape";
    EXPECT_THAT(loop.overlay(), HasSubstr("REPLAY END  frame 400/400"));
    for (const Given& g : given) {
        if (g.seconds > 0.99 && g.seconds <= 1.45) {
            EXPECT_THAT(g.overlay, HasSubstr("REPLAY PAUSED")) << "the stepped frame was shown paused";
        }
    }
    // Reaching the end does not set the speed back.
    EXPECT_EQ(loop.speed(), 4);
}

}  // namespace
}  // namespace orbivore::app
