/*
 * Registers the panel field and makes the inline Open and Close available to buttons by name.
 */
#include "frontend/panel_switch.h"

#include "platform/schema.h"

namespace orbivore {

void PanelSwitch::describe(Schema<PanelSwitch>& schema) {
    schema.field("panel", &PanelSwitch::panel)
        .handler("Open", &PanelSwitch::Open)
        .handler("Close", &PanelSwitch::Close);
}

}  // namespace orbivore
