// The keyboard on interface elements: the focus moved by the direction keys and Tab inside
// the front-most focus panel, buttons pressed and sliders stepped from it, and key
// shortcuts that press their buttons.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/widgets.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// A menu on a 1280 x 720 screen, offsets from the middle:
//
//        [   A   ]        (0, 100)
//        [   B   ]        (0, 40)
//     [ C ]     [ D ]     (-110, -20), (110, -20)
//        [ slider ]       (0, -90)
class KeyboardFocus : public ::testing::Test {
protected:
    // Each test starts from this one open panel with a frame already run, so its first key press
    // meets a menu that is in place.
    KeyboardFocus() {
        canvas = &t.object("Canvas");
        t.add<Canvas>(*canvas);
        menu = &panel("Menu", *canvas);
        // The sizes set up the ties used below: C spans -160 to -60 and D spans 60 to 160, so they
        // mirror each other and lie equally far from A, B and the slider.
        for (const auto& [name, at, size] :
             {std::tuple{"A", Vec2(0, 100), Vec2(200, 50)}, std::tuple{"B", Vec2(0, 40), Vec2(200, 50)},
              std::tuple{"C", Vec2(-110, -20), Vec2(100, 50)},
              std::tuple{"D", Vec2(110, -20), Vec2(100, 50)}})
            button(name, *menu, at, size);
        SceneObject& volume = element("Volume", *menu, {0, -90}, {200, 40});
        // The range is 40 wide and the value starts in its middle, leaving room to step both ways.
        // The step is left at its default, which the slider test relies on before setting its own.
        slider = &t.add<Slider>(volume, [](Slider& s) {
            s.minValue = -40;
            s.maxValue = 0;
            s.setValue(-20);
        });
        t.frame();
    }

    SceneObject& element(std::string name, SceneObject& parent, Vec2 at, Vec2 size) {
        SceneObject& o = t.object(std::move(name), "Untagged", true, &parent);
        t.add<RectTransform>(o, [&](RectTransform& r) {
            r.anchoredPosition = at;
            r.size = size;
        });
        return o;
    }
    // A panel over the whole screen.
    SceneObject& panel(std::string name, SceneObject& parent) {
        SceneObject& o = t.object(std::move(name), "Untagged", true, &parent);
        t.add<RectTransform>(o, [](RectTransform& r) {
            // Anchors in opposite corners with a size of zero stretch the panel to its parent's
            // rectangle, so its children's offsets count from the middle of the screen.
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            r.size = {0, 0};
        });
        t.add<FocusPanel>(o);
        return o;
    }
    Button& button(std::string name, SceneObject& parent, Vec2 at, Vec2 size = {160, 50}) {
        SceneObject& o = element(name, parent, at, size);
        t.add<Image>(o);
        return t.add<Button>(o, [&](Button& b) {
            // The handler runs long after this call, so it takes its own copy of the name. An
            // entry in presses appears with the first press, so comparing the whole map also
            // proves that no other button was pressed.
            b.onClick.push_back(
                HandlerBinding([this, name](const HandlerArgument&) { ++presses[name]; }, {}));
        });
    }

    // One frame in which these keys go down (and come up in the next).
    void press(std::vector<int> codes) {
        // The key is held for a single frame of 1/60 s, far below the 0.4 s after which a held key
        // repeats, so one call means one step. Without the second frame the key would stay down.
        // The codes are copied first and moved last because both frames need them.
        engine::InputFrame down;
        down.keysPressed = codes;
        t.frame(1.0f / 60, down);
        engine::InputFrame up;
        up.keysReleased = std::move(codes);
        t.frame(1.0f / 60, up);
    }
    void press(int code) { press(std::vector<int>{code}); }
    std::string focused() {
        ObjectRef focus = t.engine().ui().focused();
        return focus ? focus->name() : "nothing";
    }

    TestEngine t;
    // These pointers own nothing: the constructor fills them with objects made through t.
    SceneObject* canvas = nullptr;
    SceneObject* menu = nullptr;
    Slider* slider = nullptr;
    std::map<std::string, int> presses;
};

TEST_F(KeyboardFocus, ShowsNowhereUntilADirectionKeyThenOnThePanelsFirstElementAsTheDrawViewSays) {
    t.frames(3);
    press(keys::Return);
    press(keys::Space);
    EXPECT_EQ(focused(), "nothing") << "a confirm key alone shows no focus";
    EXPECT_TRUE(presses.empty());

    press(keys::DownArrow);
    EXPECT_EQ(focused(), "A") << "the first press only shows the focus";
    // A must be marked as focused and every other element in the view must not be, so a second
    // highlighted element fails here too.
    for (const engine::InterfaceElement& element : t.engine().drawView().interfaceElements())
        EXPECT_EQ(element.focused, element.object->name() == "A") << element.object->name();
}

TEST_F(KeyboardFocus, DirectionsGoToTheNearestElementThatWayAndTabGoesInReadingOrder) {
    // The rows form one walk: each starts from the focus the row before left, so they cannot be
    // reordered. Tab reads rows from top to bottom and each row from left to right, hence B, C, D,
    // Volume and round to A. In the last row both keys go down in the same frame, and Shift turns
    // the Tab back from A to Volume.
    const struct {
        std::vector<int> keys;
        const char* focus;
    } steps[] = {{{keys::S}, "A"},
                 {{keys::DownArrow}, "B"},
                 {{keys::GamepadDown}, "C"},  // C and D lie as near: reading order decides
                 {{keys::RightArrow}, "D"},
                 {{keys::RightArrow}, "D"},  // nothing further right
                 {{keys::DownArrow}, "Volume"},
                 {{keys::UpArrow}, "C"},
                 {{keys::W}, "B"},
                 {{keys::Tab}, "C"},
                 {{keys::Tab}, "D"},
                 {{keys::Tab}, "Volume"},
                 {{keys::Tab}, "A"},  // round again
                 {{keys::LeftShift, keys::Tab}, "Volume"}};
    for (const auto& step : steps) {
        press(step.keys);
        EXPECT_EQ(focused(), step.focus) << "after " << keys::name(step.keys.back());
    }
}

TEST_F(KeyboardFocus, ConfirmKeysPressTheFocusedButtonAndOnlyAnInteractableOneTakesTheFocus) {
    press(keys::DownArrow);
    press(keys::DownArrow);
    ASSERT_EQ(focused(), "B");
    for (int confirm : {keys::Return, keys::KeypadEnter, keys::Space, keys::GamepadA})
        press(confirm);
    EXPECT_EQ(presses, (std::map<std::string, int>{{"B", 4}}));

    t.world().findByName("C")->component<Button>()->interactable = false;
    // Going down from B would pick C, as in the walk above. With C out of the running, D wins.
    press(keys::DownArrow);
    EXPECT_EQ(focused(), "D") << "a button that cannot be pressed is passed over";
    t.world().findByName("D")->setActive(false);
    t.frame();
    EXPECT_EQ(focused(), "A") << "a focus whose element went away comes back on the first";
}

TEST_F(KeyboardFocus, LeftAndRightStepAFocusedSliderAndAHeldKeyRepeats) {
    // The first Tab shows the focus on A, and Shift with Tab then goes backwards round the end to
    // the slider.
    press(keys::Tab);
    press({keys::LeftShift, keys::Tab});
    ASSERT_EQ(focused(), "Volume");
    press(keys::RightArrow);
    // The range is 40, so the default step is 4 and -20 becomes -16. The two steps left that
    // follow give -20 and then -24.
    EXPECT_FLOAT_EQ(slider->value(), -16) << "a tenth of the range";
    press(keys::GamepadLeft);
    press(keys::A);
    EXPECT_FLOAT_EQ(slider->value(), -24);
    slider->step = 5;
    // From -24 in steps of 5 the value goes -19, -14, -9, -4. The fifth press would reach 1 and is
    // held at 0, and the sixth changes nothing.
    for (int i = 0; i < 6; ++i)
        press(keys::RightArrow);
    EXPECT_FLOAT_EQ(slider->value(), 0) << "held to its range";

    engine::InputFrame hold;
    // No release follows, so the key stays down through the calls below. The press itself steps at
    // once, from 0 to -5.
    hold.keysPressed = {keys::LeftArrow};
    t.frame(1.0f / 60, hold);
    EXPECT_FLOAT_EQ(slider->value(), -5);
    t.seconds(0.35);
    EXPECT_FLOAT_EQ(slider->value(), -5) << "no repeat before 0.4 s";
    // This brings the hold to about 0.75 s, midway between two repeats so that frame rounding
    // cannot matter. Four repeats of 5 take -5 to -25.
    t.seconds(0.4);
    EXPECT_FLOAT_EQ(slider->value(), -25) << "then every 0.1 s: at 0.4, 0.5, 0.6 and 0.7 s";
    EXPECT_EQ(focused(), "Volume");
}

TEST_F(KeyboardFocus, APanelInFrontKeepsTheFocusAndTheShortcutsAndGivesTheFocusBackWhenItCloses) {
    SceneObject& back = *t.world().findByName("A");
    t.add<KeyShortcut>(back, [](KeyShortcut& s) { s.keys = {{keys::Escape}}; });
    SceneObject& confirmation = panel("Confirmation", *canvas);
    button("Yes", confirmation, {-90, 0});
    // Yes comes first in reading order, so a focus on No can only come from firstFocus.
    Button& no = button("No", confirmation, {90, 0});
    t.add<KeyShortcut>(no.object(), [](KeyShortcut& s) { s.keys = {{keys::Escape}, {keys::GamepadB}}; });
    confirmation.component<FocusPanel>()->firstFocus = no.objectRef();
    confirmation.setActive(false);
    t.frame();

    press(keys::DownArrow);
    press(keys::DownArrow);
    ASSERT_EQ(focused(), "B");
    confirmation.setActive(true);
    t.frame();
    EXPECT_EQ(focused(), "No") << "the panel's own first focus";
    // Left goes from No to Yes, and the second Left finds nothing further. Up and Down find
    // nothing on a single row, and the two Tabs go to No and back to Yes.
    for (int key : {keys::LeftArrow, keys::LeftArrow, keys::UpArrow, keys::DownArrow, keys::Tab, keys::Tab})
        press(key);
    EXPECT_EQ(focused(), "Yes") << "the focus never leaves the panel";
    press(keys::Escape);
    EXPECT_EQ(presses, (std::map<std::string, int>{{"No", 1}})) << "only the front-most panel's shortcut";

    // The handler of No merely counts, so the test closes the panel itself. The menu then gets
    // back its earlier focus, B, not its first element.
    confirmation.setActive(false);
    t.frame();
    EXPECT_EQ(focused(), "B");
    press(keys::Escape);
    EXPECT_EQ(presses["A"], 1);
}

TEST_F(KeyboardFocus, AShortcutPressesItsButtonOnlyWhileTheButtonCanBePressed) {
    Button& a = *t.world().findByName("A")->component<Button>();
    KeyShortcut& shortcut =
        t.add<KeyShortcut>(a.object(), [](KeyShortcut& s) { s.keys = {{keys::GamepadStart}}; });
    press(keys::GamepadStart);
    EXPECT_EQ(presses["A"], 1) << "with no focus shown";
    // Three blocked states are tried in turn, each with the others restored: button not
    // interactable, button disabled, shortcut disabled. The single check after them covers all
    // three presses.
    a.interactable = false;
    press(keys::GamepadStart);
    a.interactable = true;
    a.setEnabled(false);
    press(keys::GamepadStart);
    a.setEnabled(true);
    shortcut.setEnabled(false);
    press(keys::GamepadStart);
    EXPECT_EQ(presses["A"], 1);
    menu->component<FocusPanel>()->setEnabled(false);
    shortcut.setEnabled(true);
    press(keys::GamepadStart);
    EXPECT_EQ(presses["A"], 2) << "with no panel open every shortcut answers";
}

TEST_F(KeyboardFocus, TheMouseMovingPutsTheFocusAwayAndWithoutAnOpenPanelThereIsNone) {
    press(keys::DownArrow);
    ASSERT_EQ(focused(), "A");
    engine::InputFrame mouse;
    // The point lies near a corner, clear of every element, so it is the movement and not hovering
    // that puts the focus away.
    mouse.pointer = Vec2(20, 20);
    t.frame(1.0f / 60, mouse);
    EXPECT_EQ(focused(), "nothing");
    press(keys::Return);
    EXPECT_TRUE(presses.empty());
    press(keys::DownArrow);
    EXPECT_EQ(focused(), "A") << "a key brings it back on the first element";

    menu->component<FocusPanel>()->setEnabled(false);
    t.frame();
    press(keys::DownArrow);
    EXPECT_EQ(focused(), "nothing") << "no focus panel, no focus: the keys are the game's";
}

}  // namespace
}  // namespace orbivore
