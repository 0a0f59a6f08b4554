// Bodies circling a centre on an ellipse in the x-z plane.

#include "battle/orbit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// One step turns a rotSpeed into a simple angle: 2 * kPi becomes a quarter turn, kPi an eighth.
constexpr float kStep = 0.25f;

// The engine is declared first because both references are initialised from it. A new scene for
// each case starts the orbit's timer afresh.
struct OrbitScene {
    TestEngine t;
    SceneObject& center = t.object("Sun");
    SceneObject& body = t.object("Planet");

    // Call this before the first frame. The centre sits off the origin, so an orbit that forgot to
    // add the centre's position would fail.
    Orbit& orbit(float rotSpeed, bool clockwise) {
        center.transform().setPosition({1, 2, 3});
        body.transform().setPosition({100, 100, 100});  // ignored: the orbit places the body
        return t.add<Orbit>(body, [&](Orbit& o) {
            o.xSpread = 4;
            o.zSpread = 2;
            o.yOffset = 0.5f;
            o.centerPoint = center.ref();
            o.rotSpeed = rotSpeed;
            o.rotateClockwise = clockwise;
        });
    }
    Vec3 offset() const { return body.transform().position() - center.transform().position(); }
};

TEST(Orbit, PlacesTheBodyOnTheEllipseAtItsAngleAndMirrorsXWhenClockwise) {
    const float r = std::sqrt(2.0f) / 2;
    struct Case {
        float rotSpeed;  // one quarter-second frame: the angle is rotSpeed / 4
        bool clockwise;
        Vec3 expected;
    };
    // With angle a the offset is x = 4 cos a, z = 2 sin a. For kPi that is 45 degrees, so (2.83,
    // 0.5, 1.41). Clockwise flips the sign of x, a negative speed that of z.
    const Case cases[] = {
        {0, false, {4, 0.5f, 0}},
        {0, true, {-4, 0.5f, 0}},
        {kPi, false, {4 * r, 0.5f, 2 * r}},
        {kPi, true, {-4 * r, 0.5f, 2 * r}},
        {-kPi, false, {4 * r, 0.5f, -2 * r}},
        {2 * kPi, true, {0, 0.5f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rotSpeed " << c.rotSpeed << (c.clockwise ? " clockwise" : ""));
        OrbitScene s;
        Orbit& orbit = s.orbit(c.rotSpeed, c.clockwise);
        s.t.frame(kStep);
        EXPECT_FLOAT_EQ(orbit.timer, c.rotSpeed * kStep);
        const Vec3 offset = s.offset();
        EXPECT_NEAR(offset.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(offset.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(offset.z, c.expected.z, 1e-5f);
    }
}

TEST(Orbit, WithoutSpeedTheBodyKeepsItsAngleZeroPointBesideAMovingCentre) {
    OrbitScene s;
    s.orbit(0, false);
    for (int i = 1; i <= 5; ++i) {
        const float k = static_cast<float>(i);
        // The centre moves before the frame, so the body has to follow within that same frame, not
        // one behind.
        s.center.transform().setPosition({k, -k, 2 * k});
        s.t.frame(kStep);
        // Exact comparison works because these small halves and integers are exact in a float: i =
        // 2 gives (6, -1.5, 4).
        EXPECT_EQ(s.body.transform().position(), Vec3(k + 4, 0.5f - k, 2 * k));
    }
}

}  // namespace
}  // namespace orbivore
