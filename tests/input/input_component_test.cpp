// Rebinding by key capture: the button's press starts it, the next key pressed becomes the
// binding's key, Escape cancels.

#include "input/input_component.h"

#include <gtest/gtest.h>

#include "input/bindings_scene.h"

namespace orbivore {
namespace {

using testing::addBindings;
using testing::binding;
using testing::labelOf;
using testing::pressing;
using testing::TestEngine;

// Each test begins with a loaded screen holding one binding, "Left" on LeftArrow. clickButton
// starts a capture, later frames feed key presses, and the tests read back the key code and the
// label, which shows "Press Key" while the capture waits. The click needs a frame of its own
// before the key, because keys going down in the click's frame are not captured.
class KeyCapture : public ::testing::Test {
protected:
    KeyCapture() {
        t.library().add("screen", [](engine::World& w) { addBindings(w, {{"Left", keys::LeftArrow}}); });
        t.engine().start("screen");
        t.frame();
    }
    // A frame in which the binding's button is clicked, with `keys` going down in it too.
    void clickButton(std::vector<int> keys = {}) {
        engine::InputFrame frame = pressing(std::move(keys));
        // Clicks are addressed by object name, so this must match the "<binding>Button" name that
        // addBindings forms from "Left".
        frame.clicks = {"LeftButton"};
        t.frame(1.0f / 60, frame);
    }
    TestEngine t;
};

TEST_F(KeyCapture, TheNextKeyPressedAfterTheClickBecomesTheKey) {
    ASSERT_EQ(labelOf(t, "Left"), "LeftArrow");
    clickButton({keys::Mouse0, keys::Space});
    EXPECT_EQ(labelOf(t, "Left"), "Press Key");
    EXPECT_EQ(binding(t, "Left").keyCode, keys::LeftArrow) << "keys of the click's own frame are not taken";
    t.frames(3);
    EXPECT_EQ(labelOf(t, "Left"), "Press Key") << "it waits for a key";
    t.frame(1.0f / 60, pressing({keys::A}));
    EXPECT_EQ(binding(t, "Left").keyCode, keys::A);
    EXPECT_EQ(labelOf(t, "Left"), "A");
    t.frame(1.0f / 60, pressing({keys::D}));
    EXPECT_EQ(binding(t, "Left").keyCode, keys::A) << "the capture ended with the first key";
}

TEST_F(KeyCapture, EscapeCancelsAndPutsTheLabelBack) {
    clickButton();
    // Escape wins over A although both go down in the same frame, so A must not be stored.
    t.frame(1.0f / 60, pressing({keys::Escape, keys::A}));
    EXPECT_EQ(binding(t, "Left").keyCode, keys::LeftArrow);
    EXPECT_EQ(labelOf(t, "Left"), "LeftArrow");
    t.frame(1.0f / 60, pressing({keys::D}));
    EXPECT_EQ(binding(t, "Left").keyCode, keys::LeftArrow) << "nothing captures after a cancel";
}

TEST_F(KeyCapture, OfKeysGoingDownTogetherTheHighestCodeWinsAndMouseButtonsCount) {
    clickButton();
    // RightArrow comes last in the list and still loses to Mouse1, so a later place in the list
    // does not decide.
    t.frame(1.0f / 60, pressing({keys::Mouse1, keys::A, keys::RightArrow}));
    EXPECT_EQ(binding(t, "Left").keyCode, keys::Mouse1);
    EXPECT_EQ(labelOf(t, "Left"), "Mouse1");
}

TEST_F(KeyCapture, PressingTheButtonTwiceStillCancelsBackToTheKeysName) {
    clickButton();
    // At this second click the label already reads "Press Key". Cancelling must therefore rebuild
    // the text from the key code; restoring the text seen at the click would leave the prompt
    // standing.
    clickButton();
    t.frame(1.0f / 60, pressing({keys::Escape}));
    EXPECT_EQ(labelOf(t, "Left"), "LeftArrow");
}

TEST_F(KeyCapture, HidingTheButtonMidCaptureCancelsIt) {
    clickButton();
    const ObjectRef button = t.world().findByName("LeftButton");
    button.setActive(false);
    t.frame();
    button.setActive(true);
    EXPECT_EQ(labelOf(t, "Left"), "LeftArrow");
    // The button is active again, so this press shows that the capture was ended by hiding and not
    // merely paused.
    t.frame(1.0f / 60, pressing({keys::A}));
    EXPECT_EQ(binding(t, "Left").keyCode, keys::LeftArrow);
}

TEST_F(KeyCapture, EveryKeyThePlatformNamesCanBeCapturedAndShowsItsName) {
    for (int code : keys::all()) {
        // Escape cancels a capture, so it can never become the key.
        if (code == keys::Escape) continue;
        clickButton();
        t.frame(1.0f / 60, pressing({code}));
        ASSERT_EQ(binding(t, "Left").keyCode, code) << keys::name(code);
        ASSERT_EQ(labelOf(t, "Left"), keys::name(code));
        // Letting the key go keeps it from staying held into the next round, which reuses the same
        // engine and binding.
        engine::InputFrame release;
        release.keysReleased = {code};
        t.frame(1.0f / 60, release);
    }
}

}  // namespace
}  // namespace orbivore
