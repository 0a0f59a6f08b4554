#pragma once
// Holds the scene frozen for `timez` real seconds when it starts, while the countdown display
// plays, then hides the display and lets play run. The wait counts real time because scaled
// time stands still at time scale 0.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class countdown3 : public Component {
public:
    ObjectRef countDown;  // the countdown display, hidden when play resumes
    float timez = 0;      // length of the freeze in real seconds

    static void describe(Schema<countdown3>& schema);

protected:
    void onStart() override;

private:
    Sequence CountdownToStart();
};

}  // namespace orbivore
