#pragma once
// Shows and hides a character selector's canvas: at its start step the canvas on its own
// object is switched off and the child object named "Panel" hidden; clickCanvas turns the
// canvas over and shows the panel exactly while the canvas is on. A play scene's hidden
// selector keeps its canvas off this way.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/widgets.h"

namespace orbivore {

class ManagerSelector : public Component {
public:
    ComponentRef<Canvas> canvas;  // the canvas on this object, taken at the start step

    static void describe(Schema<ManagerSelector>& schema);

    void clickCanvas();

protected:
    void onStart() override;

private:
    void showPanel(bool shown);
};

}  // namespace orbivore
