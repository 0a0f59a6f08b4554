#include "input/register_input.h"

#include "input/ui_element_dragger.h"
#include "platform/schema.h"

namespace orbivore {

void registerInputComponents(ComponentRegistry& registry) {
    registry.add<UIElementDragger>("UIElementDragger");
}

}  // namespace orbivore
