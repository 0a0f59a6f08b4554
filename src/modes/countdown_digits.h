#pragma once
// The display of a start countdown: writes the whole seconds still to wait ("3", "2", "1")
// into its object's text label. A countdown holds the time scale at 0, so this counts real
// time from its own start step, as the countdown does. It writes nothing once the wait is
// over: the countdown hides the display then.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/widgets.h"

namespace orbivore {

class CountdownDigits : public Component {
public:
    float seconds = 3;  // the wait it counts down: the countdown's `timez`

    static void describe(Schema<CountdownDigits>& schema);

protected:
    void onStart() override;
    void onFrame() override;

private:
    void showSecondsLeft();

    ComponentRef<TextLabel> label_;
    double endTime_ = 0;
};

}  // namespace orbivore
