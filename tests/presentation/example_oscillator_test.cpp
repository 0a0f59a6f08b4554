// The orb pulse: a sine swing over game time drives the orb's core and core colour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/example_oscillator.h"
#include "presentation/orb.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Plain pointers into the engine's world, which owns the parts; they must not be used after the
// TestEngine they came from is gone.
struct PulsingOrb {
    SceneObject* object = nullptr;
    Orb* orb = nullptr;
    Light* light = nullptr;
    ExampleOscillator* oscillator = nullptr;
};

// Puts all four parts on one object, because the oscillator looks for its Orb on its own object.
PulsingOrb makePulsingOrb(TestEngine& t) {
    PulsingOrb parts;
    parts.object = &t.object("Orb", "player");
    t.add<Renderer>(*parts.object);
    parts.light = &t.add<Light>(*parts.object);
    parts.orb = &t.add<Orb>(*parts.object);
    parts.oscillator = &t.add<ExampleOscillator>(*parts.object);
    return parts;
}

void expectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// The expected core and colour belong to the same moment, since one swing drives both.
struct SwingCase {
    std::string name;
    int quarterSecondFrames;  // game time = frames x 0.25 s
    float core;
    Color color;
};

TEST(ExampleOscillator, SwingsCoreAndColourOverOnePeriod) {
    const std::vector<SwingCase> cases = {
        {"at game time 0, the middle of the swing", 0, 0.5f, {0, 0.5f, 0.5f, 1}},
        {"a quarter period in, the top", 3, 0.8f, {0, 1, 0, 1}},
        {"three quarters in, the bottom", 9, 0.2f, {0, 0, 1, 1}},
        {"a full period and a quarter, the top again", 15, 0.8f, {0, 1, 0, 1}},
    };
    for (const SwingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        PulsingOrb parts = makePulsingOrb(t);
        // The row at time 0 still needs one step for the components to run, so it takes a frame of
        // length zero that leaves the clock at 0.
        if (c.quarterSecondFrames == 0)
            t.frame(0);
        else
            t.frames(c.quarterSecondFrames, 0.25f);
        // A quarter second is exact in binary, so the frames add up without rounding. If the clock
        // were off, the values below would be compared at the wrong phase, hence the hard stop.
        ASSERT_DOUBLE_EQ(t.clock().time(), c.quarterSecondFrames * 0.25);
        EXPECT_NEAR(parts.orb->core(), c.core, 1e-5f);
        expectColor(parts.orb->coreColor(), c.color);
        Renderer& renderer = *parts.object->component<Renderer>();
        EXPECT_NEAR(renderer.sharedMaterial()->getFloat("_Core"), c.core, 1e-5f) << "through the setter";
    }
}

// Three frames bring the swing to its top, 0.8, and the frozen frames must hold it there. The core
// alone could not show whether the oscillator still writes to the orb, so the changed scale serves
// as the witness.
TEST(ExampleOscillator, AtTimeScaleZeroTheSwingStopsButTheOrbIsStillRevalidated) {
    TestEngine t;
    PulsingOrb parts = makePulsingOrb(t);
    t.frames(3, 0.25f);
    t.clock().setTimeScale(0);
    parts.object->transform().setLocalScale({5, 5, 5});
    t.frames(2, 0.25f);
    EXPECT_NEAR(parts.orb->core(), 0.8f, 1e-5f);
    // Only a revalidation brings the light's range to the new scale: radius 2.5 x 4.
    EXPECT_FLOAT_EQ(parts.light->range, 10);
}

// The bounds are neither swapped nor limited by the oscillator: swapped bounds would give 1.5 at
// the top, which the orb would store as 1 instead of 0. Both ends lie outside 0 to 1, so the orb's
// own clamping shows each time.
TEST(ExampleOscillator, MinAboveMaxSwingsTheOtherWayAndTheOrbClampsTheResult) {
    TestEngine t;
    PulsingOrb parts = makePulsingOrb(t);
    parts.oscillator->min = 1.5f;
    parts.oscillator->max = -0.5f;
    t.frames(3, 0.25f);  // the top of the swing: 1.5 + 1 x (-2) = -0.5
    EXPECT_FLOAT_EQ(parts.orb->core(), 0);
    t.frames(6, 0.25f);  // the bottom: 1.5
    EXPECT_FLOAT_EQ(parts.orb->core(), 1);
}

TEST(ExampleOscillator, WithoutAnOrbItSaysSoAndDoesNothing) {
    TestEngine t;
    SceneObject& object = t.object("Lonely");
    t.add<ExampleOscillator>(object);
    t.frames(2, 0.25f);
    EXPECT_TRUE(t.log().contains("ExampleOscillator on \"Lonely\" found no Orb on its object"));
}

// Game time divided by a period of 0 is infinite, and the sine of that is NaN. The expected core
// is the middle of the default range, (0.2 + 0.8) / 2 = 0.5, with the colour halfway too.
TEST(ExampleOscillator, APeriodOfZeroHoldsTheMiddleInsteadOfFeedingTheOrbNaN) {
    TestEngine t;
    PulsingOrb parts = makePulsingOrb(t);
    parts.oscillator->period = 0;
    t.frames(3, 0.25f);
    EXPECT_FLOAT_EQ(parts.orb->core(), 0.5f);
    expectColor(parts.orb->coreColor(), {0, 0.5f, 0.5f, 1});
    EXPECT_TRUE(t.log().contains("has period 0"));
}

}  // namespace
}  // namespace orbivore
