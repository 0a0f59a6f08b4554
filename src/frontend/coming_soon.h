#pragma once
// A menu button that leads to a scene not in the build list yet says so: at its start step
// the button on the same object stops taking presses and its label reads "COMING SOON" (or
// the scene's own words). Once the scene lands in the build list the button works by
// itself, with the label the scene gave it.

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/widgets.h"

namespace orbivore {

class ComingSoon : public Component {
public:
    std::string sceneName;             // where the button leads
    ComponentRef<TextLabel> label;     // left unset: the first label on the button or its children
    std::string text = "COMING SOON";  // the label's text while the scene is missing

    static void describe(Schema<ComingSoon>& schema);

protected:
    void onStart() override;
};

}  // namespace orbivore
