/*
 * Carries a body around another object on an ellipse in the x-z plane, at an angle that grows with
 * frame time.
 */
#include "battle/orbit.h"

#include <cmath>

#include "platform/log.h"
#include "platform/schema.h"

namespace orbivore {

void Orbit::describe(Schema<Orbit>& schema) {
    schema.field("xSpread", &Orbit::xSpread)
        .field("zSpread", &Orbit::zSpread)
        .field("yOffset", &Orbit::yOffset)
        .field("centerPoint", &Orbit::centerPoint)
        .field("rotSpeed", &Orbit::rotSpeed)
        .field("rotateClockwise", &Orbit::rotateClockwise);
}

void Orbit::onFrame() {
    // The angle, in radians, advances even while the centre is missing, so a body that regains it
    // jumps ahead on its path.
    timer += time().deltaTime() * rotSpeed;
    Rotate();
}

void Orbit::Rotate() {
    SceneObject* center = centerPoint.get();
    if (!center) {
        // The body stays where it is rather than jumping to the world origin.
        if (!warnedAboutCenter_) {
            warnedAboutCenter_ = true;
            log().warning(
                "Orbit: centerPoint is missing or gone, so the body stands still; set it to the "
                "object to circle.");
        }
        return;
    }
    // With `xSpread` 4 and `zSpread` 2, angle 0 gives x 4, z 0, and a quarter turn gives x 0, z 2.
    // `rotateClockwise` mirrors x, so that path starts at -4.
    const float c = std::cos(timer);
    const float s = std::sin(timer);
    const float x = rotateClockwise ? -c * xSpread : c * xSpread;
    transform().setPosition(center->transform().position() + Vec3(x, yOffset, s * zSpread));
}

}  // namespace orbivore
