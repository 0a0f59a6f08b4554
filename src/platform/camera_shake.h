#pragma once
// The camera-shake routine, on the main camera's object.
//
// It remembers the camera's local position; then, while the elapsed frame time is less than
// the duration, sets the local position every frame to (u x magnitude, v x magnitude,
// remembered z), u and v drawn afresh each frame in [-0.1, 0.1], and adds the frame time to
// the elapsed time; at the end it restores the remembered local position. It counts scaled
// frame time, so at time scale 0 it keeps jittering without ending.

#include "platform/component.h"

namespace orbivore {

class CameraShake : public Component {
public:
    void shake(float duration, float magnitude);

private:
    Sequence Shake(float duration, float magnitude);
};

}  // namespace orbivore
