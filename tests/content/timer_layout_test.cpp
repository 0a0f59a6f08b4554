// The Timer round's interface at the window sizes players use: everything on screen,
// nothing that shows at the same time overlapping, panels clear of the top row, buttons big
// enough to hit, and the layout following the window as it changes size.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets.h"
#include "support/content_engine.h"

namespace orbivore {
namespace {

using testing::ContentEngine;

using Names = std::vector<const char*>;

// What the round can show at one time, grouped by when it shows.
const Names kTopRow = {"Letters", "TimerPro", "newHighscore2",
                       "newHighscore"};  // the marker holds the record
const Names kAlwaysShown = {"pausebutton", "PauseDesappear"};
const Names kDuringPlay = {"blue2", "YouLostControl", "ShakyText", "warning", "LookFOR", "LookFOR2"};
const Names kCountdown = {"countDown", "GetReadyCaption"};
const Names kGameOver = {"ImageGO", "GameOverPlayAgainButton", "GameOverMenuButton", "CoinsEarned"};
const Names kPanels = {"pauseMenuUI", "ControleTable", "TripleMenu", "ResetTable"};
const Names kButtons = {
    "pausebutton",   "GameOverPlayAgainButton", "GameOverMenuButton",  "ResumeButton",     "ControlsButton",
    "RestartButton", "QuitToMenuButton",        "CloseControlsButton", "PlayAgainButton",  "RecordsButton",
    "MenuButton",    "ResetRecordButton",       "ConfirmResetButton",  "CancelResetButton"};

Names joined(std::initializer_list<const Names*> groups) {
    Names all;
    for (const Names* group : groups)
        all.insert(all.end(), group->begin(), group->end());
    return all;
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string describe(const ScreenRect& r) {
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")..(" + std::to_string(r.max.x) +
           ", " + std::to_string(r.max.y) + ")";
}

const SceneObject* descendant(const SceneObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (std::size_t i = 0; i < root.transform().childCount(); ++i)
        if (const SceneObject* found = descendant(root.transform().child(i).object(), name)) return found;
    return nullptr;
}

class TimerLayout : public ::testing::TestWithParam<Vec2> {
protected:
    void SetUp() override {
        ASSERT_EQ(game.error(), "");
        ASSERT_TRUE(game.engine().start("timer2"));
        game.frames(1);
        game.engine().rendering().setScreenSize(GetParam());
    }

    // Where an element of the interface lies, shown or hidden.
    ScreenRect rect(std::string_view name) {
        const SceneObject* hud = game.named("HUD").get();
        const SceneObject* object = hud ? descendant(*hud, name) : nullptr;
        const RectTransform* box = object ? object->component<RectTransform>() : nullptr;
        EXPECT_TRUE(box) << "the interface has no element " << name;
        return box ? box->screenRect() : ScreenRect{};
    }

    void expectApart(const Names& names) {
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(overlap(rect(names[i]), rect(names[j])))
                    << names[i] << " " << describe(rect(names[i])) << " and " << names[j] << " "
                    << describe(rect(names[j]));
    }

    ContentEngine game;
};

TEST_P(TimerLayout, EveryElementLiesOnTheScreen) {
    const ScreenRect screen{{0, 0}, GetParam()};
    for (const char* name :
         joined({&kTopRow, &kAlwaysShown, &kDuringPlay, &kCountdown, &kGameOver, &kPanels})) {
        const ScreenRect r = rect(name);
        EXPECT_TRUE(screen.contains(r.min) && screen.contains(r.max)) << name << " " << describe(r);
    }
}

TEST_P(TimerLayout, WhatShowsAtOneTimeDoesNotOverlap) {
    {
        SCOPED_TRACE("in play and after a loss");
        expectApart(joined({&kTopRow, &kAlwaysShown, &kDuringPlay, &kGameOver}));
    }
    {
        SCOPED_TRACE("during the countdown");
        expectApart(joined({&kTopRow, &kAlwaysShown, &kCountdown}));
    }
}

TEST_P(TimerLayout, PanelsLeaveTheTopRowAndThePauseButtonInSight) {
    for (const char* panel : kPanels)
        for (const char* name : joined({&kTopRow, &kAlwaysShown}))
            EXPECT_FALSE(overlap(rect(panel), rect(name))) << panel << " covers " << name;
}

// At time-up after a loss both the game-over image and the end-of-round menu show: the menu
// hides the game-over buttons entirely, so only its own can be seen and pressed.
TEST_P(TimerLayout, TheEndOfRoundMenuCoversTheGameOverButtons) {
    ScreenRect menu = rect("TripleMenu");
    menu.min -= Vec2(0.01f);  // edges that meet may differ by a rounding
    menu.max += Vec2(0.01f);
    for (const char* button : {"GameOverPlayAgainButton", "GameOverMenuButton"}) {
        const ScreenRect r = rect(button);
        EXPECT_TRUE(menu.contains(r.min) && menu.contains(r.max)) << button << " " << describe(r);
    }
}

TEST_P(TimerLayout, EveryButtonIsAtLeast44PixelsHigh) {
    for (const char* button : kButtons) {
        const ScreenRect r = rect(button);
        EXPECT_GE(r.max.y - r.min.y, 44.0f) << button;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TimerLayout,
                         ::testing::Values(Vec2(800, 600), Vec2(1024, 768), Vec2(1280, 720), Vec2(1920, 1080),
                                           Vec2(2560, 1080)),
                         [](const auto& instance) {
                             return std::to_string(static_cast<int>(instance.param.x)) + "x" +
                                    std::to_string(static_cast<int>(instance.param.y));
                         });

// The interface is laid out for the window it is in at every frame, so a resize or a switch
// to fullscreen takes effect at once, and going back gives the same layout.
TEST(TimerLayoutResize, TheInterfaceScalesWithTheWindowAndComesBackWhenItDoes) {
    ContentEngine game;
    ASSERT_EQ(game.error(), "");
    ASSERT_TRUE(game.engine().start("timer2"));
    game.frames(1);
    auto score = [&] { return game.named("Letters")->component<RectTransform>()->screenRect(); };
    auto fontScale = [&] {
        for (const engine::InterfaceElement& element : game.engine().drawView().interfaceElements())
            if (element.object->name() == "Letters") return element.scale;
        return 0.0f;
    };
    game.engine().rendering().setScreenSize({1280, 720});
    const ScreenRect wide = score();
    const float wideScale = fontScale();
    game.engine().rendering().setScreenSize({800, 600});
    game.frames(1);
    const ScreenRect small = score();
    EXPECT_LT(small.max.x - small.min.x, wide.max.x - wide.min.x) << "a small window shrinks the HUD";
    EXPECT_LT(fontScale(), wideScale) << "and its text";
    EXPECT_FLOAT_EQ(small.max.y, 600 - 18 * fontScale()) << "still hanging from the top edge";
    game.engine().rendering().setScreenSize({1920, 1080});
    game.frames(1);
    EXPECT_FLOAT_EQ(fontScale(), 1.5f * wideScale) << "a large one grows it";
    game.engine().rendering().setScreenSize({1280, 720});
    game.frames(1);
    EXPECT_EQ(score().min, wide.min);
    EXPECT_EQ(score().max, wide.max);
}

}  // namespace
}  // namespace orbivore
