/*
 * Refills the stored balance only when it reads exactly 0, so a balance of 1 stays 1.
 */
#include "frontend/add_coins.h"

#include "arena/catalogue.h"
#include "platform/prefs.h"
#include "platform/schema.h"

namespace orbivore {

void AddCoins::describe(Schema<AddCoins>&) {}

void AddCoins::onCreate() {
    if (prefs().getInt(prefkeys::Money, 0) == 0) prefs().setInt(prefkeys::Money, kStartingCoins);
}

}  // namespace orbivore
