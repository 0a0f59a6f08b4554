/*
 * Switches a canvas and its child panel together, both off at the start step and then turned over
 * by each click.
 */
#include "frontend/manager_selector.h"

#include "platform/log.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
constexpr std::string_view kPanelName = "Panel";
}

void ManagerSelector::describe(Schema<ManagerSelector>& schema) {
    schema.handler("clickCanvas", &ManagerSelector::clickCanvas);
}

void ManagerSelector::onStart() {
    canvas = object().componentRef<Canvas>();
    if (Canvas* shown = canvas.get())
        shown->setEnabled(false);
    else
        log().warning(
            "ManagerSelector on \"" + object().name() +
            "\": the object has no Canvas to show and hide; put ManagerSelector beside the selector's "
            "canvas.");
    // Runs without a canvas too; clickCanvas then returns early, so the panel stays hidden.
    showPanel(false);
}

void ManagerSelector::clickCanvas() {
    Canvas* shown = canvas.get();
    if (!shown) return;
    // The canvas's own state is the only record, so a click after other code enabled it turns both
    // off.
    shown->setEnabled(!shown->enabled());
    showPanel(shown->enabled());
}

void ManagerSelector::showPanel(bool shown) {
    if (Transform* panel = transform().findChild(kPanelName)) panel->object().setActive(shown);
}

}  // namespace orbivore
