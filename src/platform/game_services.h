#pragma once
// The game-services platform: achievements and leaderboards. Calls are fire-and-forget.
// Game code names achievements and leaderboards by their logical names ("TimerHighScore",
// "TimerGoodPilot", ...); the platform maps them to the configured identifiers.

#include <cstdint>
#include <functional>
#include <string_view>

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
    // The listener is called on the main thread once start-up completes.
    virtual std::uint64_t addStartedListener(std::function<void()> listener) = 0;
    virtual void removeStartedListener(std::uint64_t ticket) = 0;
    virtual void unlockAchievement(std::string_view achievement) = 0;
    virtual void submitScore(std::string_view leaderboard, std::int64_t score) = 0;
};

}  // namespace orbivore
