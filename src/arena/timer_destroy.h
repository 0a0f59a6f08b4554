#pragma once
// Removes its own scene object 2 x `interval` seconds after the object first became
// active: `Hide` is called after one interval and destroys the object after another.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class TimerDestroy : public Component {
public:
    float interval = 0;  // seconds; the scene sets it

    // Destroys this object after a further `interval`. Also bindable to a button.
    void Hide();

    static void describe(Schema<TimerDestroy>& schema);

protected:
    void onStart() override;
};

}  // namespace orbivore
