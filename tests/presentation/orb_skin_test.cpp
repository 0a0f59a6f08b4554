// Skins dress the orb above them when shown: the shader's look, the light and the pulse.

#include <gtest/gtest.h>

#include "frontend/character_selector_client.h"
#include "presentation/example_oscillator.h"
#include "presentation/orb.h"
#include "presentation/orb_shader_contract.h"
#include "presentation/orb_skin.h"
#include "presentation/register_presentation.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Builds an orb with renderer, light and pulse, and an empty "Skins" child below it. Each test
// adds its own skins there and then runs a frame or switches between them.
class OrbSkinTest : public ::testing::Test {
protected:
    OrbSkinTest() {
        registerPresentationShaders(t.engine().rendering());
        renderer = &t.add<Sprite>(orbObject);
        light = &t.add<Light>(orbObject);
        orb = &t.add<Orb>(orbObject);
        pulse = &t.add<ExampleOscillator>(orbObject);
    }
    // A skin under the orb's "Skins" child, as the play scenes hold them.
    OrbSkin& skin(std::string name, bool shown, const std::function<void(OrbSkin&)>& look) {
        // The shown flag decides whether the object starts active, so a skin can be present
        // without dressing the orb.
        SceneObject& o = t.object(std::move(name), "Untagged", shown, &skins);
        return t.add<OrbSkin>(o, look);
    }

    // Members are initialised in the order they are declared. The engine has to stay first because
    // both objects are created in it, and the orb's object has to precede its child.
    TestEngine t;
    SceneObject& orbObject = t.object("Orb", "player");
    SceneObject& skins = t.object("Skins", "Untagged", true, &orbObject);
    Sprite* renderer = nullptr;
    Light* light = nullptr;
    Orb* orb = nullptr;
    ExampleOscillator* pulse = nullptr;
};

// Sets each part of the look away from plain values, with a glow thickness and a noise amount that
// are out of range on purpose, to show that a skin's values pass through the orb's own checks.
void ember(OrbSkin& s) {
    s._core = 0.4f;
    s._glowThickness = 1.6f;  // kept valid by the orb: 1
    s._edgeColor = {0.6f, 0.1f, 0, 1};
    s._glowColor = {1, 0.45f, 0.1f, 1};
    s._noiseColor = {0.9f, 0.3f, 0, 1};
    s._noiseAmount = -6;  // kept as 6
    s._noiseAmplitude = 0.2f;
    s._lightIntensity = 3;
    s._relativeLightRange = 5;
    s.pulsePeriod = 2;
    s.pulseMin = 0.35f;
    s.pulseMax = 0.55f;
    s.pulseColorA = {1, 0.6f, 0.2f, 1};
    s.pulseColorB = {1, 0.9f, 0.5f, 1};
}

TEST_F(OrbSkinTest, AShownSkinGivesTheOrbAboveItsLookLightAndPulse) {
    skin("Ember", true, ember);
    t.frame();
    EXPECT_FLOAT_EQ(orb->glowThickness(), 1);
    EXPECT_FLOAT_EQ(orb->noiseAmount(), 6);
    EXPECT_EQ(orb->edgeColor(), (Color{0.6f, 0.1f, 0, 1}));
    EXPECT_FLOAT_EQ(orb->lightIntensity(), 3);
    // Reads the material as well as the orb, to show that the look goes all the way to the shader
    // instead of stopping at the orb's fields.
    const Material& material = *renderer->sharedMaterial();
    EXPECT_EQ(material.getColor(orb_shader::kGlowColor), (Color{1, 0.45f, 0.1f, 1}));
    EXPECT_FLOAT_EQ(material.getFloat(orb_shader::kNoiseAmount), 6);
    EXPECT_FLOAT_EQ(pulse->period, 2);
    EXPECT_EQ(pulse->colorB, (Color{1, 0.9f, 0.5f, 1}));
    // Only a range is checked, because the pulse overwrites the skin's own core of 0.4 with a
    // value that depends on the phase.
    EXPECT_GE(orb->core(), 0.35f) << "the pulse now swings the core in the skin's range";
    EXPECT_LE(orb->core(), 0.55f);
    EXPECT_GT(light->range, 0);
}

// After the first frame no more frames run, so each selection must dress the orb at once. Going
// back to Glacier shows that a skin applies its look every time it is shown, not only the first
// time.
TEST_F(OrbSkinTest, TheClientSwitchesSkinsAndTheLastShownDressesTheOrb) {
    skin("Glacier", true, [](OrbSkin& s) { s._edgeColor = {0.05f, 0.2f, 0.45f, 1}; });
    skin("Ember", false, ember);
    auto& client = t.add<CharacterSelectorClient>(skins);
    t.frame();
    EXPECT_EQ(orb->edgeColor(), (Color{0.05f, 0.2f, 0.45f, 1}));
    client.CharacterSelected("Ember");
    EXPECT_EQ(orb->edgeColor(), (Color{0.6f, 0.1f, 0, 1}));
    client.CharacterSelected("Glacier");
    EXPECT_EQ(orb->edgeColor(), (Color{0.05f, 0.2f, 0.45f, 1}));
}

// The message is expected straight after the component is added, with no frame run.
TEST(OrbSkin, WithNoOrbAboveItSaysWhereItBelongs) {
    TestEngine t;
    t.add<OrbSkin>(t.object("Lost"));
    EXPECT_TRUE(t.log().contains("no Orb above it"));
}

}  // namespace
}  // namespace orbivore
