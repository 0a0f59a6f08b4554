// The Timer round's balance over whole autoplayed rounds: rocks keep coming after a
// clearing wave, food neither runs out nor piles up, and a good player scores a few hundred.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "support/content_engine.h"

namespace orbivore {
namespace {

using testing::ContentEngine;

// How many of each there may be while the round runs, from 5 s of play to time-up.
constexpr std::size_t kMostRocks = 50;
constexpr std::size_t kFewestRocksLongAfterAWave = 12;  // 20 s after a white orb's wave
constexpr double kWaveRecovery = 20;
constexpr std::size_t kFewestGreen = 35;
constexpr std::size_t kMostGreen = 100;
constexpr std::size_t kMostPurple = 25;

// Lows start at SIZE_MAX and highs at 0, so the first sample replaces both. A low that gets no
// sample stays at SIZE_MAX and passes any "at least" check.
struct Extremes {
    std::size_t rocksLow = SIZE_MAX, rocksHigh = 0, greenLow = SIZE_MAX, greenHigh = 0, purpleHigh = 0;
    std::size_t rocksLongAfterAWave = SIZE_MAX;
    int score = 0;
};

// Uses EXPECT here because gtest's ASSERT macros return without a value and so compile only in
// functions returning void.
Extremes playRound(std::uint64_t seed) {
    ContentEngine game(seed);
    EXPECT_EQ(game.error(), "");
    EXPECT_TRUE(game.engine().start("timer2"));
    app::Autoplayer player;
    Extremes seen;
    // Lets samples count before any wave has come: at 5 s, 5 - (-20) = 25, which is more than 20.
    double lastWave = -kWaveRecovery;
    while (!game.world().exists("timesup") && !game.world().exists("freezeGame")) {
        engine::InputFrame input;
        if (std::optional<Vec2> pointer = player.pointer(game.world(), game.engine().rendering()))
            input.pointer = *pointer;
        game.engine().runFrame(1.0f / 60, input);
        const double played = game.clock().time();
        // Renewed on each frame the wave exists, so recovery is timed from its last sighting. It
        // comes before the 5 s skip so that an early wave is noted too.
        if (game.world().exists("SuperDestroy2")) lastWave = played;
        if (played < 5) continue;
        const std::size_t rocks = game.world().count("Debris");
        const std::size_t green = game.world().count("food2");
        seen.rocksLow = std::min(seen.rocksLow, rocks);
        seen.rocksHigh = std::max(seen.rocksHigh, rocks);
        seen.greenLow = std::min(seen.greenLow, green);
        seen.greenHigh = std::max(seen.greenHigh, green);
        seen.purpleHigh = std::max(seen.purpleHigh, game.world().count("food"));
        // With a wave last seen at 30 s, rock counts enter this low again only after 50 s.
        if (played - lastWave > kWaveRecovery)
            seen.rocksLongAfterAWave = std::min(seen.rocksLongAfterAWave, rocks);
    }
    // Read once the loop has ended, so it is the closing score; "SCORE: 320" loses its 7-character
    // prefix and gives 320.
    const std::string score = game.label("Letters");
    seen.score = std::stoi(score.substr(std::string("SCORE: ").size()));
    return seen;
}

class TimerBalance : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(TimerBalance, RocksAndFoodStayWithinBoundsAllRound) {
    const Extremes seen = playRound(GetParam());
    EXPECT_LE(seen.rocksHigh, kMostRocks);
    EXPECT_GE(seen.rocksLongAfterAWave, kFewestRocksLongAfterAWave) << "rocks roam in again after a wave";
    EXPECT_GE(seen.greenLow, kFewestGreen);
    EXPECT_LE(seen.greenHigh, kMostGreen) << "green food does not pile up";
    EXPECT_LE(seen.purpleHigh, kMostPurple);
    EXPECT_GE(seen.score, 100) << "a good player scores a few hundred";
    EXPECT_LE(seen.score, 900);
}

// The generator names the cases Seed1, Seed7 and Seed42; gtest needs these names unique, so a seed
// may be listed only once.
INSTANTIATE_TEST_SUITE_P(Seeds, TimerBalance, ::testing::Values(1u, 7u, 42u),
                         [](const auto& instance) { return "Seed" + std::to_string(instance.param); });

}  // namespace
}  // namespace orbivore
