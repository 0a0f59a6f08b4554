// The draw view: what the engine hands a front end to draw, kept as renderers, lights and
// cameras are enabled and disabled.

#include "engine/rendering/draw_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Compares the names and pointers the draw view hands out with what the scene should show after
// objects are hidden, disabled, reordered or destroyed. Each test gets its own engine from the
// fixture, and names stand in for the renderers so that an order can be compared as a list.
class DrawViewTest : public ::testing::Test {
protected:
    Sprite& sprite(std::string name, int order) {
        return t.add<Sprite>(t.object(std::move(name)), [&](Sprite& s) { s.order = order; });
    }
    // Asks the engine for the view on each call, so changes made since the last call are taken in.
    std::vector<std::string> drawn() {
        std::vector<std::string> names;
        for (const ComponentRef<const Renderer>& renderer : t.engine().drawView().renderers())
            names.push_back(renderer->object().name());
        return names;
    }

    TestEngine t;
};

TEST_F(DrawViewTest, RenderersComeInDrawingOrderThenCreationOrderWhileActiveAndEnabled) {
    sprite("Field", -1);
    Sprite& debris = sprite("Debris", 0);
    sprite("Orb", 2);
    Sprite& food = sprite("Food", 0);
    // Created inactive, so its sprite is missing from the first list, yet its place in creation
    // order is already fixed: after Food and before Late.
    SceneObject& hidden = t.object("Spark", "Untagged", false);
    t.add<Sprite>(hidden);
    t.add<Light>(t.object("Lamp"));  // not a renderer
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Field", "Debris", "Food", "Orb"}));

    debris.setEnabled(false);
    food.object().setActive(false);
    hidden.setActive(true);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Field", "Spark", "Orb"}));

    debris.setEnabled(true);
    food.object().setActive(true);
    // The field is written directly, so the view has to read orders when asked; an order
    // remembered from enabling would leave Food before Spark.
    food.order = 5;  // orders change without telling anyone
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Field", "Debris", "Spark", "Orb", "Food"}))
        << "shown again, each keeps its place by creation";

    t.world().destroy(debris.objectRef());
    t.frame();  // the frame's end compacts the world's component list: the order holds
    // Shares order 0 with Spark and was created later, so it must follow Spark even after the list
    // was compacted.
    sprite("Late", 0);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Field", "Spark", "Late", "Orb", "Food"}));
}

TEST_F(DrawViewTest, LightsAndTheMainCameraAreTheActiveAndEnabledOnes) {
    Camera& first = t.camera(4);
    Camera& second = t.add<Camera>(t.object("Second Camera"));
    // Both cameras now claim to be main; while both are enabled, the one created first is chosen.
    second.main = true;
    auto light = [&](std::string name) -> Light& { return t.add<Light>(t.object(std::move(name))); };
    light("Red");
    Light& green = light("Green");
    light("Blue");
    green.object().setActive(false);

    const engine::DrawView& view = t.engine().drawView();
    EXPECT_EQ(view.camera(), &first);
    std::vector<std::string> lights;
    for (const ComponentRef<const Light>& lamp : view.lights())
        lights.push_back(lamp->object().name());
    EXPECT_EQ(lights, (std::vector<std::string>{"Red", "Blue"}));

    first.setEnabled(false);
    EXPECT_EQ(t.engine().drawView().camera(), &second);
    // The second camera is still active and enabled, but without the main flag it is not used as a
    // fallback, and the view gives null.
    second.main = false;
    EXPECT_EQ(t.engine().drawView().camera(), nullptr);
    EXPECT_EQ(t.engine().drawView().screenSize(), Vec2(1280, 720));
}

TEST_F(DrawViewTest, HandlesFromTheViewReadAsNoneOnceTheirObjectIsGone) {
    Sprite& orb = sprite("Orb", 0);
    // Copied out of the view, so it can be tested after the view itself has changed.
    const ComponentRef<const Renderer> kept = t.engine().drawView().renderers().front();
    EXPECT_EQ(kept.get(), &orb);
    t.world().destroy(orb.objectRef());
    // The frame lets the destruction finish; afterwards the kept handle tests false instead of
    // pointing at the removed sprite.
    t.frame();
    EXPECT_FALSE(kept);
    EXPECT_TRUE(t.engine().drawView().renderers().empty());
}

}  // namespace
}  // namespace orbivore
