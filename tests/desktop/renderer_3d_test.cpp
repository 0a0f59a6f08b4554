// The 3D view in a real window: a box the camera sees is drawn where the camera puts it, lit,
// over the background; nearer shapes cover farther ones; and the interface goes over it all.

#include <gtest/gtest.h>

#include "desktop/renderer_3d.h"
#include "desktop_test_support.h"
#include "platform/render3d.h"

namespace orbivore {
namespace {

using testing::Pixels;

// Dark on purpose of the checks: in bytes it is about 13, 20, 51, so a channel above 60 cannot be
// background, and neither can a green or blue below 10.
constexpr Color kSky{0.05f, 0.08f, 0.2f, 1};

class Renderer3DTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Without a window there is no renderer to build on; view3D_ then stays empty and camera_
        // null.
        if (!window_) return;
        view3D_.emplace(window().renderer(), window().softwareRendering());
        SceneObject& o = game_.object("Main Camera");
        // The camera looks along +z from height 2, so a box at x 0, y 2 sits in the middle of the
        // view.
        o.transform().setPosition({0, 2, -10});
        camera_ = &game_.add<Camera3D>(o, [](Camera3D& c) { c.background = kSky; });
        game_.frame();
    }
    MeshRenderer& box(std::string name, Vec3 position, Vec3 size, Color color) {
        SceneObject& o = game_.object(std::move(name));
        o.transform().setPosition(position);
        return game_.add<MeshRenderer>(o, [&](MeshRenderer& m) {
            m.size = size;
            m.color = color;
        });
    }
    // Draws the 3D world, then the interface over it, as the desktop does.
    Pixels draw3D() {
        // The world must go first: the interface pass is told it is already drawn and paints over
        // it. Pixels are read only after both.
        view3D_->draw(game_.engine());
        renderer_->draw(game_.engine(), desktop::WorldLayer::AlreadyDrawn);
        return Pixels(window().renderer());
    }
    Vec2 onScreen(Vec3 world) const {
        // A point the camera cannot project fails the test but yields (0, 0), so the empty
        // optional is not dereferenced.
        const std::optional<Vec3> at = camera_->worldToScreen(world);
        EXPECT_TRUE(at) << "in front of the camera";
        return at ? Vec2(*at) : Vec2(0, 0);
    }

    std::optional<desktop::Renderer3D> view3D_;
    Camera3D* camera_ = nullptr;
};

TEST_F(Renderer3DTest, ABoxTheCameraSeesIsDrawnLitWhereTheCameraPutsIt) {
    box("Crate", {0, 2, 0}, {2, 2, 2}, {1, 0, 0, 1});
    game_.frame();
    const Pixels pixels = draw3D();
    const Color32 middle = pixels.atEngine(onScreen({0, 2, -1}));  // its near face
    EXPECT_GT(middle.r, 60) << testing::describe(middle);
    EXPECT_LT(middle.r, 255) << "lit, not flat: " << testing::describe(middle);
    EXPECT_LT(middle.g, 10) << testing::describe(middle);
    const Color32 aside = pixels.atEngine(onScreen({4, 2, -1}));
    EXPECT_TRUE(testing::near(aside, toColor32(kSky), 2))
        << "the sky beside it: " << testing::describe(aside);
    const Color32 corner = pixels.at(2, 2);
    EXPECT_TRUE(testing::near(corner, toColor32(kSky), 2)) << testing::describe(corner);
}

TEST_F(Renderer3DTest, ANearerBoxCoversAFartherOneWhateverTheirCreationOrder) {
    box("Near", {0, 2, 0}, {1, 1, 1}, {0, 1, 0, 1});
    // Far is created last, so painting in creation order would put it over Near; only depth can
    // keep Near in front.
    box("Far", {0, 2, 6}, {4, 4, 4}, {0, 0, 1, 1});
    game_.frame();
    const Pixels pixels = draw3D();
    const Color32 front = pixels.atEngine(onScreen({0, 2, -0.5f}));
    EXPECT_GT(front.g, 60) << testing::describe(front);
    EXPECT_LT(front.b, 10) << testing::describe(front);
    // A corner of Far's near face (z 6 - 2 = 4) clear of Near: seen from z -10 its slope is 1.5 /
    // 14, about 0.11, while Near's edge reaches only 0.5 / 9.5, about 0.05.
    const Color32 behind = pixels.atEngine(onScreen({1.5f, 3.5f, 4}));
    EXPECT_GT(behind.b, 60) << testing::describe(behind);
}

TEST_F(Renderer3DTest, AShapeBehindTheCameraDrawsNothing) {
    // The box spans z -22 to -18, wholly behind the camera at -10.
    box("Behind", {0, 2, -20}, {4, 4, 4}, {1, 1, 1, 1});
    game_.frame();
    const Pixels pixels = draw3D();
    for (int row = 0; row < pixels.height(); row += 20)
        for (int column = 0; column < pixels.width(); column += 20)
            ASSERT_TRUE(testing::near(pixels.at(column, row), toColor32(kSky), 2)) << column << ", " << row;
}

TEST_F(Renderer3DTest, TheInterfaceIsDrawnOverTheWorld) {
    // The red crate fills the view's centre, so white there can come only from the panel.
    box("Crate", {0, 2, 0}, {6, 6, 2}, {1, 0, 0, 1});
    game_.add<Image>(element("Panel", {40, 40}), [](Image& i) { i.color = {1, 1, 1, 1}; });
    game_.frame();
    const Pixels pixels = draw3D();
    const Color32 centre = pixels.at(testing::kWindowWidth / 2, testing::kWindowHeight / 2);
    EXPECT_TRUE(testing::near(centre, {255, 255, 255, 255})) << testing::describe(centre);
}

}  // namespace
}  // namespace orbivore
