// The orb's look: parameters kept valid, fed to the shared material, and turned into the
// tint and reach of the orb's light.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/schema.h"
#include "presentation/orb.h"
#include "presentation/register_presentation.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Sets a field the way a scene file does, through the registered schema.
void setSceneField(Orb& orb, std::string_view name, const FieldValue& value) {
    // The registry is local, and the field found in it is used only while it lives, so every call
    // registers the components anew.
    ComponentRegistry registry;
    registerPresentationComponents(registry);
    const auto* field = registry.find("Orb")->field(name);
    // A failed ASSERT leaves only this helper, not the test that called it, so a misspelt name is
    // reported here and the test then goes on with the field unset.
    ASSERT_NE(field, nullptr) << name;
    ASSERT_TRUE(field->assign(orb, {&value}));
}

// Non-owning pointers into the engine's world. The light stays null when the orb is made without
// one.
struct OrbParts {
    SceneObject* object = nullptr;
    Renderer* renderer = nullptr;
    Light* light = nullptr;
    Orb* orb = nullptr;

    // Dereferences the renderer's material, so it may be called only once there is one. For an orb
    // without a configured material that is after its first frame.
    Material& material() const { return *renderer->sharedMaterial(); }
};

enum class WithLight { No, Yes };

// An object with a renderer, optionally a light, and an orb that the function passed in
// configures before its creation step, as a scene file would.
OrbParts makeOrb(TestEngine& t, WithLight withLight = WithLight::Yes,
                 const std::function<void(Orb&)>& configure = {}, std::string name = "Orb") {
    // The name is a parameter so that tests with two orbs can tell them apart. An empty configure
    // function leaves the orb at its defaults.
    OrbParts parts;
    parts.object = &t.object(std::move(name), "player");
    parts.renderer = &t.add<Renderer>(*parts.object);
    if (withLight == WithLight::Yes) parts.light = &t.add<Light>(*parts.object);
    parts.orb = &t.add<Orb>(*parts.object, configure);
    return parts;
}

void expectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

// The weights add up to 0.9. Red is (0.5 x 1 + 0.25 x 1 + 0.15 x 0) / 0.9 = 5/6, as white core and
// glow count and black edge and noise add nothing. Alpha is (0.5 x 2 + 0.25 + 0.15) / 0.9 = 14/9.
// The intensity is the same 0.9 times the default of 2, which gives 1.8.
TEST(Orb, TheDefaultLookFeedsTheShaderAndGivesTheLightABrighterThanAverageTint) {
    TestEngine t;
    OrbParts parts = makeOrb(t);
    // The scale is set before the first frame because the light's range is worked out at the start
    // step: scale 2 gives radius 1 and range 4. Set later, it would not reach the light until a
    // setter ran.
    parts.object->transform().setLocalScale({2, 2, 2});
    t.frame();

    const Material& material = parts.material();
    EXPECT_FLOAT_EQ(material.getFloat("_Core"), 0.5f);
    EXPECT_FLOAT_EQ(material.getFloat("_GlowThickness"), 0.5f);
    EXPECT_EQ(material.getColor("_Color"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(material.getColor("_EdgeColor"), (Color{0, 0, 0, 1}));
    EXPECT_EQ(material.getColor("_GlowColor"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(material.getColor("_NoiseColor"), (Color{0, 0, 0, 1}));
    EXPECT_EQ(material.getVector("_Animation", Vec4(9)), Vec4(0, 1, 0, 0));
    EXPECT_FLOAT_EQ(material.getFloat("_Amount"), 10);
    EXPECT_FLOAT_EQ(material.getFloat("_Amplitude"), 0.3f);
    EXPECT_FALSE(parts.renderer->castShadows);
    EXPECT_FALSE(parts.renderer->receiveShadows);

    // Weights 0.5 (core), 0.25 (glow) and 0.15 (noise); the core weight counts core plus
    // edge colour, so alpha comes out above 1.
    expectColor(parts.light->color, {5.0f / 6, 5.0f / 6, 5.0f / 6, 14.0f / 9});
    EXPECT_NEAR(parts.light->intensity, 1.8f, 1e-6f);
    EXPECT_FLOAT_EQ(parts.light->range, 4) << "radius 1 times the relative range 4";
}

// Setter and getter are both held as functions, so one loop can check parameters that share no
// common interface.
struct ClampCase {
    std::string name;
    std::function<void(Orb&)> set;
    std::function<float(const Orb&)> stored;
    float expected;
};

// Three rules are covered. Core, glow thickness and noise amplitude are clamped to 0 to 1. Light
// intensity and range are cut off at 0. The noise amount loses its sign instead, so -4 becomes 4
// and not 0.
TEST(Orb, SettersKeepEveryParameterValid) {
    const std::vector<ClampCase> cases = {
        {"core above 1", [](Orb& o) { o.setCore(1.7f); }, [](const Orb& o) { return o.core(); }, 1},
        {"core below 0", [](Orb& o) { o.setCore(-0.2f); }, [](const Orb& o) { return o.core(); }, 0},
        {"glow thickness above 1", [](Orb& o) { o.setGlowThickness(1.7f); },
         [](const Orb& o) { return o.glowThickness(); }, 1},
        {"glow thickness below 0", [](Orb& o) { o.setGlowThickness(-0.2f); },
         [](const Orb& o) { return o.glowThickness(); }, 0},
        {"noise amplitude above 1", [](Orb& o) { o.setNoiseAmplitude(1.7f); },
         [](const Orb& o) { return o.noiseAmplitude(); }, 1},
        {"noise amplitude below 0", [](Orb& o) { o.setNoiseAmplitude(-0.2f); },
         [](const Orb& o) { return o.noiseAmplitude(); }, 0},
        {"negative noise amount", [](Orb& o) { o.setNoiseAmount(-4); },
         [](const Orb& o) { return o.noiseAmount(); }, 4},
        {"negative light intensity", [](Orb& o) { o.setLightIntensity(-1); },
         [](const Orb& o) { return o.lightIntensity(); }, 0},
        {"negative light range", [](Orb& o) { o.setRelativeLightRange(-3); },
         [](const Orb& o) { return o.relativeLightRange(); }, 0},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        OrbParts parts = makeOrb(t);
        t.frame();
        c.set(*parts.orb);
        EXPECT_FLOAT_EQ(c.stored(*parts.orb), c.expected);
    }
}

// Checks the material instead of the getters: a setter that stored the valid value but passed on
// the raw argument would satisfy the previous test and fail here.
TEST(Orb, TheShaderReceivesTheValidValuesNotTheRequestedOnes) {
    TestEngine t;
    OrbParts parts = makeOrb(t);
    t.frame();
    parts.orb->setCore(1.7f);
    parts.orb->setNoiseAmount(-4);
    parts.orb->setNoiseAmplitude(-0.2f);
    EXPECT_FLOAT_EQ(parts.material().getFloat("_Core"), 1);
    EXPECT_FLOAT_EQ(parts.material().getFloat("_Amount"), 4);
    // The fallback of 9 tells a written 0 apart from a property that was never written.
    EXPECT_FLOAT_EQ(parts.material().getFloat("_Amplitude", 9), 0);
}

// Scene values are assigned through the schema and not through the setters, so nothing has checked
// them until the start step does. Without that step an intensity of -2 would reach the light as a
// negative value.
TEST(Orb, ValuesFromTheSceneAreMadeValidAtTheStartStep) {
    TestEngine t;
    OrbParts parts = makeOrb(t, WithLight::Yes, [](Orb& orb) {
        setSceneField(orb, "_core", 1.7);
        setSceneField(orb, "_noiseAmount", -4.0);
        setSceneField(orb, "_lightIntensity", -2.0);
    });
    t.frame();
    EXPECT_FLOAT_EQ(parts.orb->core(), 1);
    EXPECT_FLOAT_EQ(parts.material().getFloat("_Core"), 1);
    EXPECT_FLOAT_EQ(parts.material().getFloat("_Amount"), 4);
    EXPECT_FLOAT_EQ(parts.light->intensity, 0);
}

// The light follows each setter directly, with no frame in between. A range of -3 is stored as 0,
// so the radius of 0.5 gives a reach of 0.
TEST(Orb, NegativeLightValuesLeaveTheLightWithoutIntensityOrReach) {
    TestEngine t;
    OrbParts parts = makeOrb(t);
    t.frame();
    parts.orb->setLightIntensity(-1);
    EXPECT_FLOAT_EQ(parts.light->intensity, 0);
    parts.orb->setRelativeLightRange(-3);
    EXPECT_FLOAT_EQ(parts.light->range, 0);
}

// With core, glow and noise all at 0 the weights add up to 0, and there is no average colour to
// divide out. The light then keeps its last tint, intensity and range.
TEST(Orb, AHollowGlowlessNoiselessOrbLeavesTheLightAsItWas) {
    TestEngine t;
    OrbParts parts = makeOrb(t);
    t.frame();
    parts.orb->setNoiseAmplitude(0);
    parts.orb->setGlowThickness(0);
    // Taken while the core still has weight, so these are the last values the orb wrote to the
    // light. The core has to be zeroed after this point for the comparison to mean anything.
    const Color color = parts.light->color;
    const float intensity = parts.light->intensity;
    const float range = parts.light->range;
    // Scale 3 would give radius 1.5 and range 6 if the light were updated, so the old range below
    // shows that the whole light update is skipped.
    parts.object->transform().setLocalScale({3, 3, 3});

    parts.orb->setCore(0);

    EXPECT_EQ(parts.light->color, color);
    EXPECT_EQ(parts.light->intensity, intensity);
    EXPECT_EQ(parts.light->range, range) << "not even the new scale reaches the light";
    EXPECT_FLOAT_EQ(parts.material().getFloat("_Core", 9), 0) << "the shader is still fed";
}

struct RadiusCase {
    std::string name;
    Vec3 parentScale;
    Vec3 scale;
    float radius;
};

// The last row multiplies out to a world scale of (2, 3, 0.5): the smallest side, 0.5, halves to
// 0.25. Signs are dropped before comparing, so in the all-negative row -2 is the smallest and
// gives 1, where a plain minimum would pick -4.
TEST(Orb, TheRadiusIsHalfTheSmallestAbsoluteWorldScale) {
    const std::vector<RadiusCase> cases = {
        {"non-uniform", {1, 1, 1}, {2, 3, 0.5f}, 0.25f},
        {"a negative component counts by its size", {1, 1, 1}, {2, -0.8f, 3}, 0.4f},
        {"all negative", {1, 1, 1}, {-2, -3, -4}, 1},
        {"the parent's scale counts too", {2, 2, 2}, {1, 1.5f, 0.25f}, 0.25f},
    };
    for (const RadiusCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        SceneObject& parent = t.object("Holder");
        parent.transform().setLocalScale(c.parentScale);
        // The orb hangs below a scaled holder, so reading only its local scale would give 0.125 in
        // the last row instead of 0.25.
        SceneObject& object = t.object("Orb", "player", true, &parent);
        object.transform().setLocalScale(c.scale);
        Renderer& renderer = t.add<Renderer>(object);
        Light& light = t.add<Light>(object);
        t.add<Orb>(object);
        t.frame();
        EXPECT_FLOAT_EQ(renderer.sharedMaterial()->getFloat("_Radius"), c.radius);
        // The reach is the same radius times the default relative range of 4, so shader and light
        // have to agree on the orb's size.
        EXPECT_FLOAT_EQ(light.range, c.radius * 4);
    }
}

// Centre and radius are written each frame, the light's range only on validation. From scale 1 to
// 6 the radius goes from 0.5 to 3 at the next frame, while the range stays at 0.5 x 4 = 2 until a
// setter makes it 3 x 4 = 12.
TEST(Orb, CentreAndRadiusFollowTheOrbEveryFrameButTheLightRangeDoesNot) {
    TestEngine t;
    OrbParts parts = makeOrb(t);
    Transform& transform = parts.object->transform();
    transform.setPosition({1, 2, 3});
    t.frame(0.25f);
    EXPECT_EQ(parts.material().getVector("_Center"), Vec4(1, 2, 3, 0));
    EXPECT_FLOAT_EQ(parts.material().getFloat("_Radius"), 0.5f);

    transform.setPosition({-4, 5, 0});
    transform.setLocalScale({6, 6, 6});
    t.frame(0.25f);
    EXPECT_EQ(parts.material().getVector("_Center"), Vec4(-4, 5, 0, 0));
    EXPECT_FLOAT_EQ(parts.material().getFloat("_Radius"), 3);
    EXPECT_FLOAT_EQ(parts.light->range, 2) << "the range follows the scale only when a property is set";

    parts.orb->setCore(parts.orb->core());
    EXPECT_FLOAT_EQ(parts.light->range, 12) << "any setter, even with the same value, revalidates";
}

// Covers the start step and the setters, both of which have to skip the light and still write the
// material.
TEST(Orb, WithoutALightTheShaderIsStillFed) {
    TestEngine t;
    OrbParts parts = makeOrb(t, WithLight::No);
    parts.object->transform().setPosition({7, 0, 0});
    t.frame();
    parts.orb->setCore(0.7f);
    parts.orb->setNoiseColor({1, 0, 0, 1});
    EXPECT_FLOAT_EQ(parts.material().getFloat("_Core"), 0.7f);
    EXPECT_EQ(parts.material().getColor("_NoiseColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(parts.material().getVector("_Center"), Vec4(7, 0, 0, 0));
}

TEST(Orb, TwoOrbsGivenOneMaterialShowWhatWasWrittenLast) {
    TestEngine t;
    // The test keeps its own handle on the material, made without a shader, so it can read what
    // either orb wrote last.
    auto shared = std::make_shared<Material>(nullptr);
    auto useShared = [&](Orb& orb) { setSceneField(orb, "material", shared); };
    OrbParts first = makeOrb(t, WithLight::No, useShared, "First");
    OrbParts second = makeOrb(t, WithLight::No, useShared, "Second");
    t.frame();
    EXPECT_EQ(first.renderer->sharedMaterial(), shared);
    EXPECT_EQ(second.renderer->sharedMaterial(), shared);

    // The order matters: the second orb writes after the first, so the shared value is 0.9
    // although the first still holds 0.2.
    first.orb->setCore(0.2f);
    second.orb->setCore(0.9f);
    EXPECT_FLOAT_EQ(shared->getFloat("_Core"), 0.9f);
    EXPECT_FLOAT_EQ(first.orb->core(), 0.2f) << "each orb keeps its own parameters";

    // Any setter writes the writer's whole look, not just the value it set.
    first.orb->setCoreColor({1, 0, 0, 1});
    EXPECT_EQ(shared->getColor("_Color"), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(shared->getFloat("_Core"), 0.2f);
}

// Sharing happens only when a scene asks for it. If the orbs made their default material once and
// reused it, setting the first core to 0.1 would show on the second, which has to stay at 0.5.
TEST(Orb, WithoutAConfiguredMaterialEachOrbGetsItsOwnWithTheOrbShader) {
    TestEngine t;
    OrbParts first = makeOrb(t, WithLight::No, {}, "First");
    OrbParts second = makeOrb(t, WithLight::No, {}, "Second");
    t.frame();
    // These two checks stop the test, because the lines after them dereference the material and
    // its shader.
    ASSERT_NE(first.renderer->sharedMaterial(), nullptr);
    ASSERT_NE(first.material().shader(), nullptr);
    EXPECT_EQ(first.material().shader()->name, "Orb/OrbShader");
    EXPECT_NE(first.renderer->sharedMaterial(), second.renderer->sharedMaterial());
    first.orb->setCore(0.1f);
    EXPECT_FLOAT_EQ(second.material().getFloat("_Core"), 0.5f);
}

// The orb touches neither renderer nor light before its start step: the light still has its own
// white, intensity 1 and range 10. The values set early are kept, already valid, and go out with
// the first frame.
TEST(Orb, BeforeTheStartStepSettersValidateButWriteNothing) {
    TestEngine t;
    OrbParts parts = makeOrb(t);
    parts.orb->setCore(1.7f);
    parts.orb->setLightIntensity(-5);
    EXPECT_FLOAT_EQ(parts.orb->core(), 1);
    EXPECT_EQ(parts.renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(parts.light->color, (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(parts.light->intensity, 1);
    EXPECT_FLOAT_EQ(parts.light->range, 10);

    t.frame();
    EXPECT_FLOAT_EQ(parts.material().getFloat("_Core"), 1);
    EXPECT_FLOAT_EQ(parts.light->intensity, 0);
    // At core 1 the glow and noise weights are 0. White plus black edge gives 1 in each colour
    // channel, and the two alphas of 1 add up to 2.
    expectColor(parts.light->color, {1, 1, 1, 2});  // core weight 1 on white plus black
}

// The light's values do not depend on the renderer or a material. At the default look the weights
// add up to 0.9, so intensity 2 gives 1.8 and intensity 1 gives 0.9.
TEST(Orb, WithoutARendererItSaysHowToFixTheSceneAndStillLightsUp) {
    TestEngine t;
    SceneObject& object = t.object("Bare", "player");
    Light& light = t.add<Light>(object);
    Orb& orb = t.add<Orb>(object);
    t.frames(2);
    EXPECT_TRUE(t.log().contains("Orb on \"Bare\" has no renderer; add one to draw the orb."));
    EXPECT_NEAR(light.intensity, 1.8f, 1e-6f);
    orb.setLightIntensity(1);
    EXPECT_NEAR(light.intensity, 0.9f, 1e-6f);
}

}  // namespace
}  // namespace orbivore
