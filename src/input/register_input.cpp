#include "input/register_input.h"

#include "input/game_input.h"
#include "input/input_component.h"
#include "platform/schema.h"

namespace orbivore {

void registerInputComponents(ComponentRegistry& registry) {
    registry.add<GameInput>("GameInput");
    registry.add<InputComponent>("InputComponent");
}

}  // namespace orbivore
