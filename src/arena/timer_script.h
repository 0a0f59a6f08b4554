#pragma once
// A count-up label: the game time elapsed since its start step, as minutes and seconds.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/widgets.h"

namespace orbivore {

class TimerScript : public Component {
public:
    ComponentRef<TextLabel> timerText;  // where the elapsed time is written
    double startTime = 0;               // game time at the start step

    static void describe(Schema<TimerScript>& schema);

protected:
    void onStart() override;
    void onFrame() override;
};

}  // namespace orbivore
