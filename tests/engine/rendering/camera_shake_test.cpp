// The camera-shake routine: jitter of the local x and y for a duration of scaled frame time,
// then the remembered local position again.

#include <gtest/gtest.h>

#include "platform/camera_shake.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

TEST(CameraShake, JittersTheLocalXAndYForItsDurationThenRestoresThePosition) {
    TestEngine t;
    SceneObject& rig = t.object("CameraRig");
    rig.transform().setPosition({5, 5, 0});
    SceneObject& camera = t.object("Main Camera", "Untagged", true, &rig);
    camera.transform().setLocalPosition({0.25f, -0.5f, -10});
    auto& shake = t.add<CameraShake>(camera);

    shake.shake(1.0f, 3.0f);
    for (int frame = 0; frame < 3; ++frame) {
        const Vec3 local = camera.transform().localPosition();
        EXPECT_LE(std::abs(local.x), 0.3f + 1e-6f);  // u x magnitude, u in [-0.1, 0.1]
        EXPECT_LE(std::abs(local.y), 0.3f + 1e-6f);
        EXPECT_EQ(local.z, -10) << "the remembered z stays";
        t.frame(0.25f);
    }
    t.frames(3, 0.25f);
    EXPECT_EQ(camera.transform().localPosition(), Vec3(0.25f, -0.5f, -10));
}

TEST(CameraShake, AtTimeScaleZeroItGoesOnJitteringWithoutEnding) {
    TestEngine t;
    SceneObject& camera = t.object("Main Camera");
    camera.transform().setLocalPosition({0, 0, -10});
    auto& shake = t.add<CameraShake>(camera);
    t.clock().setTimeScale(0);
    shake.shake(0.5f, 3.0f);
    t.frames(60, 0.25f);
    EXPECT_EQ(t.engine().scheduler().sequenceCount(), 1u);
    t.clock().setTimeScale(1);
    t.frames(4, 0.25f);
    EXPECT_EQ(t.engine().scheduler().sequenceCount(), 0u);
    EXPECT_EQ(camera.transform().localPosition(), Vec3(0, 0, -10));
}

}  // namespace
}  // namespace orbivore
