// The selector's canvas: hidden from the start, turned over by clickCanvas together with
// its panel.

#include <gtest/gtest.h>

#include "frontend/manager_selector.h"
#include "platform/widgets.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Runs a ManagerSelector on a "Shop" object and checks that the canvas's enabled flag and the
// active flag of the child named "Panel" move together. The first frame must run before a click,
// since it puts both into the hidden state that clickCanvas then inverts.
TEST(ManagerSelector, HidesTheCanvasAndItsPanelAtStartAndClickTurnsBothOver) {
    TestEngine t;
    SceneObject& shop = t.object("Shop");
    auto& canvas = t.add<Canvas>(shop);
    // Both children start active, so an inactive panel after the frame proves that the start step
    // hid it, while the untouched title proves that the choice is made by name.
    SceneObject& panel = t.object("Panel", "Untagged", true, &shop);
    SceneObject& other = t.object("Title", "Untagged", true, &shop);
    auto& manager = t.add<ManagerSelector>(shop);
    t.frame();
    EXPECT_FALSE(canvas.enabled());
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(other.activeSelf()) << "only the child named Panel";

    manager.clickCanvas();
    EXPECT_TRUE(canvas.enabled());
    EXPECT_TRUE(panel.activeSelf());
    manager.clickCanvas();
    EXPECT_FALSE(canvas.enabled());
    EXPECT_FALSE(panel.activeSelf());
}

TEST(ManagerSelector, WithoutACanvasItSaysWhatToDoAndClicksDoNothing) {
    TestEngine t;
    SceneObject& shop = t.object("Shop");
    SceneObject& panel = t.object("Panel", "Untagged", true, &shop);
    auto& manager = t.add<ManagerSelector>(shop);
    t.frame();
    EXPECT_TRUE(t.log().contains("no Canvas"));
    manager.clickCanvas();
    // The panel was created active, so finding it inactive here means it gets hidden even when no
    // canvas is found.
    EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
}  // namespace orbivore
