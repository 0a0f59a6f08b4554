#pragma once
// The game-services platform: achievements and leaderboards. Calls are fire-and-forget.
// Game code names achievements and leaderboards by their logical names ("TimerHighScore",
// "TimerGoodPilot", ...); the platform maps them to the configured identifiers.
//
// The platform also keeps what this machine has seen: every score submitted and every
// achievement unlocked, with its time, for the game's own records screens to show. Its
// leaderboards list rounds, not submissions: a round is one stay in a scene, and a round
// that beat the record many times shows once, with its best score.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notification.h"

namespace orbivore {

struct GameServicesStart {
    bool cloudSaving = false;
    bool automaticSignIn = true;
    bool automaticCloudLoad = true;
};

struct LeaderboardEntry {
    std::int64_t score = 0;
    std::chrono::system_clock::time_point submitted;  // wall-clock time of the submission
};

struct UnlockedAchievement {
    std::string achievement;                         // its logical name
    std::chrono::system_clock::time_point unlocked;  // wall-clock time of the first unlock
};

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void start(const GameServicesStart& flags) = 0;
    // The start-up-complete notification: raised on the main thread once start-up
    // completes, after each `start`.
    virtual Listeners<>& startupCompleted() = 0;
    // Unlocking an achievement that is already unlocked changes nothing.
    virtual void unlockAchievement(std::string_view achievement) = 0;
    virtual void submitScore(std::string_view leaderboard, std::int64_t score) = 0;

    // The records of this machine, answered from memory on the main thread: cheap enough for
    // a screen to ask when it opens.
    // The best scores of a leaderboard's `count` best rounds, one score each, highest first;
    // equal scores by the earlier submission.
    virtual std::vector<LeaderboardEntry> topScores(std::string_view leaderboard, int count) const = 0;
    // Every unlocked achievement, the earliest first.
    virtual std::vector<UnlockedAchievement> unlockedAchievements() const = 0;
};

}  // namespace orbivore
