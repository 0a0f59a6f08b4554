// The orb steered without a mouse: held keys move the pointer, the mover follows it as it
// follows the mouse.

#include <gtest/gtest.h>

#include <cmath>

#include "arena/movenew.h"
#include "mover_scene.h"
#include "platform/pointer_steering.h"

namespace orbivore {
namespace {

// Held for one second of real time, a key takes the orb as far at every frame rate: the
// pointer moves by real time, and the orb, however fast it goes at that rate, lands on the
// point under it.
TEST(PointerSteering, HeldArrowKeysSteerTheOrbAsFarAtEveryFrameRate) {
    for (const float frameTime : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        SCOPED_TRACE(frameTime);
        testing::TestEngine t;
        t.camera(360);  // one world unit per pixel, the origin at (640, 360)
        SceneObject& field = t.field({0, 0}, {100, 100});
        SceneObject& orb = t.object("Orb", std::string(tags::Player));
        t.add<Movenew>(orb, [&](Movenew& m) {
            m.Grille = field.ref();
            m.Debris = testing::debrisTemplate();
            m.maxDebrisCount = 3;
        });
        t.add<PointerSteering>(t.object("Steering"), [](PointerSteering& s) { s.speed = 6; });
        engine::InputFrame start;
        start.pointer = Vec2(640, 360);
        t.frame(frameTime, start);
        t.clock().setTimeScale(1);  // as the countdown does

        engine::InputFrame down;
        down.keysPressed = {keys::RightArrow};
        t.frame(frameTime, down);
        t.frames(static_cast<int>(std::lround(1 / frameTime)) - 1, frameTime);  // one second in all
        engine::InputFrame up;
        up.keysReleased = {keys::RightArrow};
        t.frame(frameTime, up);
        t.seconds(3, frameTime);
        EXPECT_NEAR(orb.transform().position().x, 6, 0.01);
        EXPECT_NEAR(orb.transform().position().y, 0, 1e-4);
    }
}

}  // namespace
}  // namespace orbivore
