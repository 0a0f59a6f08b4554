#pragma once
// The older start countdown: freezes play at the start step, waits `timez` real seconds,
// then shows its display and leaves play frozen. Something else in the scene must set the
// time scale back to 1.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class oldDelayedstart : public Component {
public:
    ObjectRef countDown;  // the display, shown at the end of the wait
    float timez = 0;      // length of the wait in real seconds

    static void describe(Schema<oldDelayedstart>& schema);

protected:
    void onStart() override;

private:
    Sequence CountdownToStart();
};

}  // namespace orbivore
