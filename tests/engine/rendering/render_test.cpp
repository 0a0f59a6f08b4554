// Sprite bounds and the camera's screen-to-world conversion: play fields and spawn points
// come from them.

#include <gtest/gtest.h>

#include <set>

#include "platform/render.h"
#include "presentation/orb_shader_contract.h"
#include "presentation/register_presentation.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Compares x and y only: the z values in the calls are there to complete the vectors and are not
// checked. The tolerance leaves room for the rounding that turning a shape brings.
void expectBounds(const Bounds& b, Vec3 min, Vec3 max) {
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_NEAR(b.min[axis], min[axis], 1e-4f) << "min axis " << axis;
        EXPECT_NEAR(b.max[axis], max[axis], 1e-4f) << "max axis " << axis;
    }
}

TEST(SpriteBounds, FollowPositionScaleAndTurnsOfFlatShapes) {
    TestEngine t;
    SceneObject& field = t.field({2, 1}, {10, 4});
    // A field 10 by 4 centred on (2, 1) reaches 5 to each side and 2 up and down: x from -3 to 7,
    // y from -1 to 3.
    expectBounds(field.component<Sprite>()->bounds(), {-3, -1, 0}, {7, 3, 0});
    field.transform().setLocalScale({2, 1, 1});
    field.transform().setRotation(angleAxis(90, {0, 0, 1}));
    // Doubling x makes the field 20 by 4, and the quarter turn swaps the sides. Around (2, 1) that
    // gives x from 0 to 4 and y from -9 to 11. Scaling after the turn would give other bounds.
    expectBounds(field.component<Sprite>()->bounds(), {0, -9, 0}, {4, 11, 0});
}

TEST(SpriteBounds, RoundShapesStayRoundWhenSpunAboutTheirOwnAxis) {
    TestEngine t;
    SceneObject& orb = t.object("Orb");
    orb.transform().setLocalScale({1.5f, 2, 1});
    auto& sprite = t.add<Sprite>(orb, [](Sprite& s) { s.shape.radius = 0.5f; });
    orb.transform().rotate({0, 1, 0}, 80);  // the movers spin the orb like this every step
    // The larger of the two scales sets the size: 0.5 times 2 is 1 on both axes. Were the spin
    // about y applied to the corners, 80 degrees would squeeze the width to about a sixth.
    expectBounds(sprite.bounds(), {-1, -1, 0}, {1, 1, 0});
}

TEST(Materials, WritesByIdentifierAndByNameMeetAndTheOrbsNamesDoNotCollide) {
    TestEngine t;
    registerPresentationShaders(t.engine().rendering());
    const ShaderRef shader = t.engine().rendering().findShader(orb_shader::kShaderName);
    ASSERT_TRUE(shader);
    Material material(shader);
    material.setFloat(t.engine().rendering().propertyId("_Core"), 0.3f);
    material.setColor("_Color", {1, 0, 0, 1});
    EXPECT_EQ(material.getFloat("_Core"), 0.3f);
    EXPECT_EQ(material.getColor("_Color"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(material.getFloat("_Color", 7), 7) << "a value of another kind reads as the fallback";
    std::set<int> ids;
    for (const std::string& name : shader->properties)
        ids.insert(shaderPropertyId(name));
    // A set drops repeats, so the sizes agree only if each property name has an identifier of its
    // own.
    EXPECT_EQ(ids.size(), shader->properties.size());
}

TEST(MainCamera, ScreenToWorldAndBackMeetAtThePixel) {
    TestEngine t;
    Camera& camera = t.camera(8);
    camera.transform().setPosition({3, -2, -10});
    // The middle pixel of a 1280 by 720 screen must land on the camera's own x and y.
    const Vec3 centre = camera.screenToWorld({640, 360});
    EXPECT_NEAR(centre.x, 3, 1e-5f);
    EXPECT_NEAR(centre.y, -2, 1e-5f);
    const Vec3 corner = camera.screenToWorld({0, 0});  // bottom-left: 16 units high, 16:9
    EXPECT_NEAR(corner.x, 3 - 8 * 1280.0f / 720, 1e-4f);
    EXPECT_NEAR(corner.y, -10, 1e-4f);
    const Vec2 back = camera.worldToScreen(corner);
    EXPECT_NEAR(back.x, 0, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);
}

}  // namespace
}  // namespace orbivore
