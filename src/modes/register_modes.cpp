/*
 * Ties six component classes to the names they are registered under. Each name is a string given
 * apart from the type, so renaming a class does not change its registered name.
 */
#include "modes/register_modes.h"

#include "modes/arcade_eat.h"
#include "modes/countdown3.h"
#include "modes/countdown_digits.h"
#include "modes/old_delayedstart.h"
#include "modes/round_coins.h"
#include "modes/timer_eat.h"
#include "platform/schema.h"

namespace orbivore {

void registerModesComponents(ComponentRegistry& registry) {
    registry.add<TimerEat>("TimerEat");
    registry.add<arcadeeat>("arcadeeat");
    registry.add<countdown3>("countdown3");
    registry.add<oldDelayedstart>("oldDelayedstart");
    registry.add<RoundCoins>("RoundCoins");
    registry.add<CountdownDigits>("CountdownDigits");
}

}  // namespace orbivore
