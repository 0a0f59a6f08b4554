#include "app/game_components.h"

#include "ads/register_ads.h"
#include "arena/register_arena.h"
#include "battle/register_battle.h"
#include "frontend/register_frontend.h"
#include "input/register_input.h"
#include "input/register_runner.h"
#include "modes/register_modes.h"
#include "platform/schema.h"
#include "presentation/register_presentation.h"

namespace orbivore::app {

// Each subsystem that adds components adds its register call here, and nowhere else: a
// scene file naming a component that was never registered fails to open.
void registerGameComponents(ComponentRegistry& registry) {
    registerArenaComponents(registry);
    registerModesComponents(registry);
    registerBattleComponents(registry);
    registerFrontendComponents(registry);
    registerPresentationComponents(registry);
    registerInputComponents(registry);
    registerRunnerComponents(registry);
    registerAdsComponents(registry);
}

void registerGameShaders(Rendering& rendering) {
    registerPresentationShaders(rendering);
}

}  // namespace orbivore::app
