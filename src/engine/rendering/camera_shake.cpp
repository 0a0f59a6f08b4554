/*
 * Jitters the object's local x and y once per frame for a set time, then restores the remembered
 * position.
 */
#include "platform/camera_shake.h"

#include "platform/random.h"

namespace orbivore {

void CameraShake::shake(float duration, float magnitude) {
    startSequence(Shake(duration, magnitude));
}

Sequence CameraShake::Shake(float duration, float magnitude) {
    const Vec3 remembered = transform().localPosition();
    float elapsed = 0;
    while (elapsed < duration) {
        // Each offset lies within 0.1 * magnitude of zero: a magnitude of 2 gives -0.2 to 0.2.
        const float u = random().range(-0.1f, 0.1f) * magnitude;
        const float v = random().range(-0.1f, 0.1f) * magnitude;
        transform().setLocalPosition({u, v, remembered.z});
        elapsed += time().deltaTime();
        co_await nextFrame();
    }
    transform().setLocalPosition(remembered);
}

}  // namespace orbivore
