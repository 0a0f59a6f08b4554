#pragma once
// The game-services platform: achievements and leaderboards. Calls are fire-and-forget.
// Game code names achievements and leaderboards by their logical names ("TimerHighScore",
// "TimerGoodPilot", ...); the platform maps them to the configured identifiers.

#include <cstdint>
#include <string_view>

#include "platform/notification.h"

namespace orbivore {

struct GameServicesStart {
    bool cloudSaving = false;
    bool automaticSignIn = true;
    bool automaticCloudLoad = true;
};

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void start(const GameServicesStart& flags) = 0;
    // The start-up-complete notification: raised on the main thread once start-up
    // completes, after each `start`.
    virtual Listeners<>& startupCompleted() = 0;
    virtual void unlockAchievement(std::string_view achievement) = 0;
    virtual void submitScore(std::string_view leaderboard, std::int64_t score) = 0;
};

}  // namespace orbivore
