#include "frontend/records_contact.h"

#include "arena/eater_rules.h"
#include "arena/growth.h"

namespace orbivore {

bool eatForRecord(Services& services, Transform& eater, SceneObject& other, const RecordsContact& rule,
                  std::int32_t& score) {
    if (!other.hasTag(rule.tag)) return false;
    growBy(eater, rule.increase);
    other.setActive(false);
    score += eater_rules::kFoodPoints;
    eater_rules::setLabel(rule.letters, eater_rules::scoreText(score));
    // No leaderboard and no markers here: the screen only keeps the stored record.
    eater_rules::updateRecord(services, {rule.recordKey, {}}, score, rule.recordLabel, {});
    return true;
}

}  // namespace orbivore
