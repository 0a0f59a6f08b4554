#pragma once
// Coins earned by playing. It sits beside a mode's eater on the orb: once the round is over
// (the eater shows its end-of-round menu, or the round is lost and play frozen) it adds one
// coin for every `pointsPerCoin` points of the final score to the balance, once a round, and
// shows "+N COINS" on `label` when the scene gives one. Playing again reloads the scene and
// starts a new round.

#include <cstdint>
#include <optional>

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
    // What the eater beside it shows: the running score, the end-of-round menu and the
    // object that freezes play when the round is lost.
    struct Round {
        std::int32_t score = 0;
        ObjectRef menu;
        ObjectRef lost;
    };
    std::optional<Round> round() const;
};

}  // namespace orbivore
