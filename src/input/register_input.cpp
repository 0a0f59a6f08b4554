/*
 * Ties the key-binding and dragging component types to the names by which scene files ask for
 * them.
 */
#include "input/register_input.h"

#include "input/game_input.h"
#include "input/input_component.h"
#include "input/ui_element_dragger.h"
#include "platform/schema.h"

namespace orbivore {

void registerInputComponents(ComponentRegistry& registry) {
    registry.add<GameInput>("GameInput");
    registry.add<InputComponent>("InputComponent");
    registry.add<UIElementDragger>("UIElementDragger");
}

}  // namespace orbivore
