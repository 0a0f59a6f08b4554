// Menu buttons to scenes that are not in the build list yet: they say so and take no
// presses, and come alive once the scene is there.

#include "frontend/coming_soon.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// A menu scene with one button leading to `target`, its caption on a child.
void addMenu(TestEngine& t, const std::string& target, const std::string& words = {}) {
    t.library().add("menu", [target, words](engine::World& w) {
        SceneObject& button = w.createObject("RelaxButton");
        w.addComponent<Button>(button);
        SceneObject& caption = w.createObject("RelaxLabel", "Untagged", &button);
        w.addComponent<TextLabel>(caption, [](TextLabel& l) { l.text = "RELAX"; });
        w.addComponent<ComingSoon>(button, [&](ComingSoon& c) {
            c.sceneName = target;
            if (!words.empty()) c.text = words;
        });
    });
}

struct MenuButton {
    Button* button;
    TextLabel* label;
};
MenuButton menuButton(TestEngine& t) {
    return {t.world().findByName("RelaxButton")->component<Button>(),
            t.world().findByName("RelaxLabel")->component<TextLabel>()};
}

TEST(ComingSoon, AButtonToAMissingSceneSaysSoAndTakesNoPresses) {
    TestEngine t;
    addMenu(t, "relax");
    ASSERT_TRUE(t.engine().start("menu"));
    t.frame();
    const MenuButton b = menuButton(t);
    EXPECT_FALSE(b.button->interactable);
    EXPECT_EQ(b.label->text, "COMING SOON");
    EXPECT_EQ(t.log().count(LogLevel::Error), 0) << "no load was tried";
}

TEST(ComingSoon, TheSceneMayChooseItsOwnWords) {
    TestEngine t;
    addMenu(t, "relax", "RELAX - SOON");
    ASSERT_TRUE(t.engine().start("menu"));
    t.frame();
    EXPECT_EQ(menuButton(t).label->text, "RELAX - SOON");
}

TEST(ComingSoon, OnceTheSceneIsInTheBuildListTheButtonWorksAsTheSceneMadeIt) {
    TestEngine t;
    addMenu(t, "relax");
    t.library().add("relax", [](engine::World& w) { w.createObject("Field"); });
    ASSERT_TRUE(t.engine().start("menu"));
    t.frame();
    const MenuButton b = menuButton(t);
    EXPECT_TRUE(b.button->interactable);
    EXPECT_EQ(b.label->text, "RELAX");
}

TEST(ComingSoon, WithoutAButtonItSaysWhereItBelongs) {
    TestEngine t;
    t.add<ComingSoon>(t.object("Heading"), [](ComingSoon& c) { c.sceneName = "relax"; });
    t.frame();
    EXPECT_TRUE(t.log().contains("put ComingSoon on the button itself"));
}

}  // namespace
}  // namespace orbivore
