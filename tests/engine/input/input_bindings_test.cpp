// Named buttons and axes come from the bindings the content configures, through the keys
// behind them; the engine has none of its own.

#include <gtest/gtest.h>

#include "platform/input.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Feeds pressed and released key codes into a TestEngine frame by frame and reads named buttons
// and axes back through Input. This function supplies the shared bindings: two alternative keys
// for Shoot, and for Sideways two keys on the negative side and one on the positive. A key counts
// as held from the frame that lists it as pressed until the one that lists it as released, so the
// frames between need not mention it.
engine::ContentConfiguration bindings() {
    engine::ContentConfiguration content;
    content.input.buttons["Shoot"] = {keys::Mouse0, keys::LeftControl};
    content.input.axes["Sideways"] = {{keys::LeftArrow, keys::A}, {keys::RightArrow}};
    return content;
}

engine::InputFrame pressed(std::vector<int> keys) {
    engine::InputFrame frame;
    frame.keysPressed = std::move(keys);
    return frame;
}

engine::InputFrame released(std::vector<int> keys) {
    engine::InputFrame frame;
    frame.keysReleased = std::move(keys);
    return frame;
}

TEST(InputBindings, AnyBoundKeyPressesItsButtonForAsLongAsItIsHeld) {
    TestEngine t(1, bindings());
    const Input& input = t.engine().input();
    t.frame(1.0f / 60, pressed({keys::LeftControl}));
    EXPECT_TRUE(input.buttonDown("Shoot"));
    EXPECT_TRUE(input.button("Shoot"));
    t.frame();
    EXPECT_FALSE(input.buttonDown("Shoot"));
    EXPECT_TRUE(input.button("Shoot"));
    t.frame(1.0f / 60, released({keys::LeftControl}));
    EXPECT_TRUE(input.buttonUp("Shoot"));
    EXPECT_FALSE(input.button("Shoot"));
    t.frame(1.0f / 60, pressed({keys::Space}));
    EXPECT_FALSE(input.button("Shoot")) << "an unbound key presses nothing";
}

TEST(InputBindings, AnAxisFollowsItsKeysUnlessTheFrameGivesItsValue) {
    TestEngine t(1, bindings());
    const Input& input = t.engine().input();
    t.frame(1.0f / 60, pressed({keys::A}));
    EXPECT_FLOAT_EQ(input.axis("Sideways"), -1);
    // A is still held, so the two sides add up to -1 + 1 = 0.
    t.frame(1.0f / 60, pressed({keys::RightArrow}));
    EXPECT_FLOAT_EQ(input.axis("Sideways"), 0) << "both ways at once";
    t.frame(1.0f / 60, released({keys::A}));
    EXPECT_FLOAT_EQ(input.axis("Sideways"), 1);
    engine::InputFrame stick;
    // RightArrow is still held and would give 1, so -0.5 can only come from the frame's own value.
    stick.axes["Sideways"] = -0.5f;
    t.frame(1.0f / 60, stick);
    EXPECT_FLOAT_EQ(input.axis("Sideways"), -0.5f);
    // This frame gives no axis value, so the axis falls back to its keys, and none is held any
    // more.
    t.frame(1.0f / 60, released({keys::RightArrow}));
    EXPECT_FLOAT_EQ(input.axis("Sideways"), 0);
}

TEST(InputBindings, WithoutBindingsKeysDriveNoNamedButtonOrAxis) {
    TestEngine t;
    const Input& input = t.engine().input();
    t.frame(1.0f / 60, pressed({keys::Mouse0, keys::Space, keys::LeftArrow}));
    EXPECT_TRUE(input.key(keys::Mouse0));
    for (const char* name : {"Fire", "Jump", "Shoot"})
        EXPECT_FALSE(input.button(name)) << name;
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
}

}  // namespace
}  // namespace orbivore
