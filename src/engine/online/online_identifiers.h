#pragma once
// The identifiers the online platforms are configured with: the game's content names them
// (content/config.json); the engine knows none of its own.

#include <map>
#include <string>

namespace orbivore::engine {

struct OnlineIdentifiers {
    // By the names the advertising platform answers to (Advertising::identifier):
    // "applicationId", "bannerUnitId", "interstitialUnitId", "rewardedVideoUnitId".
    std::map<std::string, std::string> advertising;
    // The game's logical names of its leaderboards and achievements, to the game-services
    // platform's identifiers.
    std::map<std::string, std::string> leaderboards;
    std::map<std::string, std::string> achievements;

    // The game-services platform's identifiers in one map: a logical name is a leaderboard's
    // or an achievement's, never both.
    std::map<std::string, std::string> gameServices() const {
        std::map<std::string, std::string> identifiers = leaderboards;
        identifiers.insert(achievements.begin(), achievements.end());
        return identifiers;
    }
};

}  // namespace orbivore::engine
