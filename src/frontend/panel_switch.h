#pragma once
// Opens and closes a panel of a menu from its buttons (the runner menu's key bindings).

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class PanelSwitch : public Component {
public:
    ObjectRef panel;

    static void describe(Schema<PanelSwitch>& schema);

    void Open() { panel.setActive(true); }
    void Close() { panel.setActive(false); }
};

}  // namespace orbivore
