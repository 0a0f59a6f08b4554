#include "frontend/achievement_list.h"

#include <string>
#include <string_view>
#include <vector>

#include "frontend/record_lines.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/schema.h"
#include "platform/widgets.h"

namespace orbivore {

namespace {

struct AchievementTitle {
    std::string_view achievement;  // the logical name the game unlocks it by
    std::string_view title;
};

// What the player did for each: the score a Timer or Relax round reached (exactly, for the
// Relax ones), or beating the mothership.
constexpr AchievementTitle kTitles[] = {
    {"TimerGoodPilot", "Good pilot (Timer: 250 points)"},
    {"TimerGreatPilot", "Great pilot (Timer: 400 points)"},
    {"TimerAMAZINGPilot", "AMAZING pilot (Timer: 600 points)"},
    {"RelaxVERYGOODPilot", "Very good pilot (Relax: 1300 points)"},
    {"RelaxBestPilotoftheUniverse", "Best pilot of the universe (Relax: 2000 points)"},
    {"BattleSuperPilot", "Super pilot (Battle: the mothership beaten)"},
};

// An achievement the game does not know by title shows by its name.
std::string_view titleOf(std::string_view achievement) {
    for (const AchievementTitle& known : kTitles) {
        if (known.achievement == achievement) return known.title;
    }
    return achievement;
}

}  // namespace

void AchievementList::describe(Schema<AchievementList>& schema) {
    schema.field("label", &AchievementList::label);
}

void AchievementList::onStart() {
    if (!label) {
        log().warning("AchievementList on \"" + object().name() +
                      "\" has no label to write to; set its label to an object with a TextLabel.");
        return;
    }
    std::vector<std::string> lines;
    for (const UnlockedAchievement& unlocked : gameServices().unlockedAchievements())
        lines.push_back(std::string(titleOf(unlocked.achievement)) + "   " + calendarDate(unlocked.unlocked));
    label->text = lines.empty() ? "None unlocked yet" : joinLines(lines);
}

}  // namespace orbivore
