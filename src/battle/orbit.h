#pragma once
// Moves its object round `centerPoint` on an ellipse in the world's x-z plane, `xSpread`
// and `zSpread` its half-widths, `yOffset` above the centre, at `rotSpeed` radians per
// second (a negative speed runs backwards). `rotateClockwise` mirrors x. The object's own
// previous position plays no part: each frame it is put back on the ellipse.

#include "platform/component.h"
#include "platform/object_ref.h"

namespace orbivore {

template <class T>
class Schema;

class Orbit : public Component {
public:
    float xSpread = 0;
    float zSpread = 0;
    float yOffset = 0;
    ObjectRef centerPoint;  // may move; read every frame
    float rotSpeed = 0;     // radians per second
    bool rotateClockwise = false;
    float timer = 0;  // current angle in radians

    static void describe(Schema<Orbit>& schema);

protected:
    void onFrame() override;

private:
    void Rotate();

    bool warnedAboutCenter_ = false;
};

}  // namespace orbivore
