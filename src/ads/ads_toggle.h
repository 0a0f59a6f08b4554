#pragma once
// The settings screen's switch for ads. Toggle flips the player's choice (ads_choice.h) and
// saves it at once; the label shows the choice from the start step on.

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/widgets.h"

namespace orbivore {

class AdsToggle : public Component {
public:
    ComponentRef<TextLabel> label;
    std::string onText = "ADS: ON";
    std::string offText = "ADS: OFF";

    static void describe(Schema<AdsToggle>& schema);

    void Toggle();

protected:
    void onStart() override;

private:
    void showChoice();
};

}  // namespace orbivore
