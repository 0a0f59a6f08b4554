/*
 * Watches the eater on the same object until its round is over, then turns the final score into
 * coins once. The field coinsEarned doubles as the latch: -1 means not paid yet, and any value
 * from 0 up ends onFrame at its first test. The label is written before the balance, so a round
 * worth nothing still shows "+0 COINS".
 */
#include "modes/round_coins.h"

#include <algorithm>
#include <limits>
#include <string>

#include "arena/catalogue.h"
#include "arena/scored_round.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/schema.h"

namespace orbivore {

void RoundCoins::describe(Schema<RoundCoins>& schema) {
    schema.field("pointsPerCoin", &RoundCoins::pointsPerCoin).field("label", &RoundCoins::label);
}

std::int32_t RoundCoins::coinsFor(std::int32_t score, std::int32_t pointsPerCoin) {
    if (score <= 0 || pointsPerCoin <= 0) return 0;
    return score / pointsPerCoin;
}

const ScoredRound* RoundCoins::round() const {
    return object().component<ScoredRound>();
}

void RoundCoins::onStart() {
    if (!round())
        log().warning("RoundCoins on \"" + object().name() +
                      "\" found no eater beside it (TimerEat, arcadeeat, BattleEat4Levels, battleeat); put "
                      "it on the player's orb. No coins "
                      "are earned meanwhile.");
    if (pointsPerCoin <= 0)
        log().warning("RoundCoins on \"" + object().name() +
                      "\": pointsPerCoin must be 1 or more; no coins are earned meanwhile.");
}

void RoundCoins::onFrame() {
    if (coinsEarned >= 0) return;
    const ScoredRound* now = round();
    if (!now || !now->roundOver()) return;
    // Closes the latch as well, since coinsFor never goes below 0. A score of 95 at 10 points a
    // coin gives 9.
    coinsEarned = coinsFor(now->roundScore(), pointsPerCoin);
    if (TextLabel* shown = label.get()) {
        // Appended in place: g++ 12 warns falsely (-Wrestrict) about "+" + std::to_string(...).
        shown->text = std::to_string(coinsEarned);
        shown->text.insert(0, 1, '+');
        shown->text += " COINS";
    }
    if (coinsEarned == 0) return;
    const std::int32_t balance = prefs().getInt(prefkeys::Money, 0);
    // Keeps the sum from overflowing: with a balance 5 below the maximum, 9 coins add only 5. A
    // negative balance counts as 0 here, because subtracting it would itself overflow.
    const std::int32_t room = std::numeric_limits<std::int32_t>::max() - std::max(balance, 0);
    prefs().setInt(prefkeys::Money, balance + std::min(coinsEarned, room));
}

}  // namespace orbivore
