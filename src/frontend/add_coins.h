#pragma once
// The starting balance: at its creation step, a balance of 0 (or none yet) becomes 5000
// coins. It sits in the main menu, so a new player has the coins from the first start.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class AddCoins : public Component {
public:
    static constexpr int kStartingCoins = 5000;

    static void describe(Schema<AddCoins>& schema);

protected:
    void onCreate() override;
};

}  // namespace orbivore
