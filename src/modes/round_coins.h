#pragma once
// Coins earned by playing. It sits beside a mode's eater on the orb: once the round is over
// (the eater shows its end-of-round menu, or the round is lost and play frozen; in a Battle
// level also when the level is cleared or the battle won) it adds one coin for every
// `pointsPerCoin` points of the final score to the balance, once a round, and shows
// "+N COINS" on `label` when the scene gives one. Playing again, or the next Battle level,
// loads a scene and starts a new round.

#include <cstdint>

#include "arena/scored_round.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"
#include "platform/widgets.h"

namespace orbivore {

class RoundCoins : public Component {
public:
    std::int32_t pointsPerCoin = 10;
    ComponentRef<TextLabel> label;  // optional: where the coins of the round show
    std::int32_t coinsEarned = -1;  // internal: the coins credited, -1 until the round is over

    static void describe(Schema<RoundCoins>& schema);

    // One coin per `pointsPerCoin` whole points; nothing for a score of 0 or less.
    static std::int32_t coinsFor(std::int32_t score, std::int32_t pointsPerCoin);

protected:
    void onStart() override;
    void onFrame() override;

private:
    // What the eater beside it tells: the running score, and whether the round is over.
    // The eater beside it, whichever mode it plays; nullptr without one.
    const ScoredRound* round() const;
};

}  // namespace orbivore
