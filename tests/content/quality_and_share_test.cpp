// The quality panel of the records and settings screen, and the share button of the Timer
// round's end-of-round menu, in the real content, clicked where they are drawn.

#include <gtest/gtest.h>

#include <string>

#include "arena/catalogue.h"
#include "engine/host/clipboard.h"
#include "engine/host/local_application.h"
#include "platform/render_quality.h"
#include "support/content_engine.h"

namespace orbivore {
namespace {

using testing::ContentEngine;

// Each test starts a real scene in a ContentEngine, runs it, clicks elements by their place on the
// screen and then reads the labels, preferences, clipboard and log. Clicking by place matters,
// because whatever lies on top there gets the click. A failed ASSERT in click leaves only this
// helper, so the test that called it goes on.
void click(ContentEngine& game, std::string_view name) {
    const std::optional<Vec2> at = game.screenCentre(name);
    ASSERT_TRUE(at) << "no active \"" << name << "\" on the screen";
    game.clickAt(*at);
}

TEST(QualityPanel, OpensFromTheSettingsScreenAndChangesASettingAtOnce) {
    ContentEngine game;
    ASSERT_EQ(game.error(), "");
    ASSERT_TRUE(game.engine().start("settings"));
    game.frames(2);
    EXPECT_FALSE(game.named("QualityTable"));

    click(game, "QualityButton");
    ASSERT_TRUE(game.named("QualityTable"));
    EXPECT_EQ(game.label("OrbDetailValue"), "HIGH");
    EXPECT_EQ(game.label("EffectsValue"), "ON");
    click(game, "EffectsButton");
    EXPECT_EQ(game.label("EffectsValue"), "OFF");
    EXPECT_FALSE(game.engine().rendering().quality().current().effects);
    // The fallback of -1 tells a missing key from a stored 0, which stands for OFF.
    EXPECT_EQ(game.prefs().getInt(prefkeys::QualityEffects, -1), 0);
    click(game, "OrbDetailButton");
    EXPECT_EQ(game.label("OrbDetailValue"), "LOW");

    // The covered button still has a centre to click, so it is the unchanged scene name that shows
    // the panel kept the click from it.
    click(game, "BackButton");  // under the panel's veil
    game.frames(2);
    EXPECT_EQ(game.engine().world().name(), "settings");
    click(game, "QualityDoneButton");
    EXPECT_FALSE(game.named("QualityTable"));
    EXPECT_EQ(game.log().count(LogLevel::Warning), 0);
}

TEST(ShareButton, TheEndOfRoundMenuCopiesTheRoundsScore) {
    ContentEngine game;
    ASSERT_EQ(game.error(), "");
    ASSERT_TRUE(game.engine().start("timer2"));
    game.seconds(3.1);
    // Three contacts at 10 points each give the floor of 30 checked below.
    for (int eaten = 0; eaten < 3; ++eaten) {
        ObjectRef orb = game.world().find("player");
        ObjectRef food = game.world().find("food2");
        ASSERT_TRUE(orb && food);
        game.world().deliverContacts2D({{orb, food}});
        game.frames(1);
    }
    game.seconds(61.5, 1.0f / 30);
    ASSERT_TRUE(game.named("TripleMenu"));
    const std::string letters = game.label("Letters");  // 30, or more if the orb met food by itself
    // The prefix is seven characters long, so substr(7) is the number; stopping here keeps any
    // other text away from stoi.
    ASSERT_EQ(letters.substr(0, 7), "SCORE: ");
    ASSERT_GE(std::stoi(letters.substr(7)), 30);

    click(game, "ShareButton");
    // A cast to a reference throws if the host or clipboard is of another type, so a wrong setup
    // fails here.
    auto& clipboard = dynamic_cast<engine::KeptClipboard&>(
        dynamic_cast<engine::LocalApplication&>(game.engine().application()).clipboard());
    EXPECT_EQ(clipboard.text(), "I scored " + letters.substr(7) + " in Orbivore's Timer mode!");
    EXPECT_EQ(game.label("ShareLabel"), "COPIED!");
    game.seconds(2);
    EXPECT_EQ(game.label("ShareLabel"), "SHARE");
}

}  // namespace
}  // namespace orbivore
