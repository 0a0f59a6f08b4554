// The two button-driven pause menus: refusing the pause, pausing, the control table,
// leaving for another scene, and PauseMenu2's tag-driven elements.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/catalogue.h"
#include "frontend/pause_menu2.h"
#include "frontend/pause_menu_battle.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// A menu's class-wide flag in this test's engine.
template <class Menu>
bool& gameIsPaused(TestEngine& t) {
    // The flag lives in the engine's class-wide store under the menu's own ClassWide type, so it
    // is separate for each engine and for each menu type. The reference points into that store and
    // must not be used after the engine is gone.
    return t.engine().classWide().get<typename Menu::ClassWide>().GameIsPaused;
}

// A menu with its panels placed hidden, as a scene places them.
template <class Menu>
struct MenuScene {
    explicit MenuScene(TestEngine& t)
        : pausePanel(t.object("PausePanel", "Untagged", false)),
          controlTable(t.object("ControlTable", "Untagged", false)),
          menu(t.add<Menu>(t.object("Menu"), [&](Menu& m) {
              m.pauseMenuUI = pausePanel.ref();
              m.ControleTable = controlTable.ref();
          })) {}
    // The order of these three members matters: C++ initialises them as declared, and the callback
    // that configures the menu reads both panels, so they must be bound before it.
    SceneObject& pausePanel;
    SceneObject& controlTable;
    Menu& menu;
};

// The fixture holds nothing; its type parameter makes each TYPED_TEST below run once with
// PauseMenu2 and once with PauseMenuBattle.
template <class Menu>
class PauseMenus : public ::testing::Test {};
using MenuTypes = ::testing::Types<PauseMenu2, PauseMenuBattle>;
TYPED_TEST_SUITE(PauseMenus, MenuTypes);

TYPED_TEST(PauseMenus, PauseButtonIsRefusedWhenTheRoundIsOverOrLostOrAnAdOfferIsShowing) {
    // A lost round freezes play by the time scale; a pause and a resume would set it running.
    for (std::string_view tag : {tags::TimesUp, tags::FreezeGame, tags::Interstitial}) {
        SCOPED_TRACE(std::string(tag));
        // Each tag gets a fresh engine, so the signal object of one pass cannot cause the refusal
        // seen in the next.
        TestEngine t;
        MenuScene<TypeParam> s(t);
        t.object("Signal", std::string(tag));
        t.frame();
        // Set after the frame, so the value compared below is known whatever the start step did to
        // the clock.
        t.clock().setTimeScale(1);
        s.menu.PauseButton();
        EXPECT_FALSE(s.pausePanel.activeSelf());
        EXPECT_EQ(t.clock().timeScale(), 1) << "the time scale is left as the round set it";
        EXPECT_FALSE(gameIsPaused<TypeParam>(t));
    }
}

// The second press must not work as a toggle: the panel, the time scale and the flag keep their
// paused values, also after a further frame step.
TYPED_TEST(PauseMenus, PauseButtonPressedTwiceStaysPaused) {
    TestEngine t;
    MenuScene<TypeParam> s(t);
    t.frame();
    s.menu.PauseButton();
    s.menu.PauseButton();
    t.frame();
    EXPECT_TRUE(s.pausePanel.activeSelf());
    EXPECT_EQ(t.clock().timeScale(), 0);
    EXPECT_TRUE(gameIsPaused<TypeParam>(t));
}

// The control table is opened on top of the pause, so that Resume has two panels to close and not
// just its own.
TYPED_TEST(PauseMenus, ResumeHidesThePanelsAndLetsTimeRun) {
    TestEngine t;
    MenuScene<TypeParam> s(t);
    t.frame();
    s.menu.PauseButton();
    s.menu.OpenControleTable();
    s.menu.Resume();
    EXPECT_FALSE(s.pausePanel.activeSelf());
    EXPECT_FALSE(s.controlTable.activeSelf());
    EXPECT_EQ(t.clock().timeScale(), 1);
    EXPECT_FALSE(gameIsPaused<TypeParam>(t));
}

TYPED_TEST(PauseMenus, TheControlTableLetsTimeRunUntilItIsClosed) {
    TestEngine t;
    MenuScene<TypeParam> s(t);
    // MenuScene places the table inactive, so it is turned on here to give the start step
    // something to hide.
    s.controlTable.setActive(true);
    t.frame();
    EXPECT_FALSE(s.controlTable.activeSelf()) << "the start step hides the control table";

    // The time scale goes 0, 1, 0 through the next three calls: the pause stops time, opening the
    // table lets it run so the controls can act, and closing the table stops it again with the
    // pause panel still up.
    s.menu.PauseButton();
    s.menu.OpenControleTable();
    EXPECT_EQ(t.clock().timeScale(), 1);
    EXPECT_TRUE(s.controlTable.activeSelf());
    EXPECT_TRUE(s.pausePanel.activeSelf()) << "the pause panel stays behind the table";

    s.menu.CloseControleTable();
    EXPECT_EQ(t.clock().timeScale(), 0);
    EXPECT_FALSE(s.controlTable.activeSelf());
    EXPECT_TRUE(s.pausePanel.activeSelf());
}

// CloseControleTable sets the time scale to 0 without looking at the paused flag. A caller outside
// a pause therefore stops game time until something else sets the scale.
TYPED_TEST(PauseMenus, ClosingTheControlTableFreezesTimeEvenWhenNotPaused) {
    TestEngine t;
    MenuScene<TypeParam> s(t);
    t.frame();
    s.menu.CloseControleTable();
    EXPECT_EQ(t.clock().timeScale(), 0);
}

TYPED_TEST(PauseMenus, ANewGameStartsUnpausedAfterAnEarlierGamePaused) {
    {
        // The inner scope destroys this engine before the second one is built. With a plain static
        // variable the true set here would survive into the second engine; held by the engine, it
        // goes with it.
        TestEngine first;
        MenuScene<TypeParam> s(first);
        first.frame();
        s.menu.PauseButton();
        ASSERT_TRUE(gameIsPaused<TypeParam>(first));
    }
    TestEngine second;
    MenuScene<TypeParam> s(second);
    second.frame();
    EXPECT_FALSE(gameIsPaused<TypeParam>(second)) << "the flag belonged to the first engine";
}

// Only a PauseMenuBattle is in the scene. Reading PauseMenu2's flag still works, because the store
// answers for a type whose menu was not added, and it gives the unpaused default.
TEST(PauseMenuFlags, EachMenuKeepsItsOwnFlag) {
    TestEngine t;
    MenuScene<PauseMenuBattle> s(t);
    t.frame();
    s.menu.PauseButton();
    EXPECT_TRUE(gameIsPaused<PauseMenuBattle>(t));
    EXPECT_FALSE(gameIsPaused<PauseMenu2>(t));
}

// Leaving the scene: every loader lets time run, then loads its scene.
template <class Menu>
struct Leaving {
    std::string_view scene;
    // A pointer to the loader method, so that one loop can press every button of a menu through
    // the same call.
    void (Menu::*handler)();
};

// Pairs each loader with the scene it must lead to. The accepted and the refused cases both run
// over this table, so a loader added to the menu needs just one row here to be covered twice.
std::vector<Leaving<PauseMenu2>> pauseMenu2Loaders() {
    return {
        {scenes::FirstScene, &PauseMenu2::LoadMenu},
        {scenes::Timer, &PauseMenu2::LoadTimer},
        {scenes::Relax, &PauseMenu2::LoadRelax},
        {scenes::Settings, &PauseMenu2::Loadsettings},
    };
}

// This menu has one target more than PauseMenu2, Level1, which is why startPaused adds that scene
// as well.
std::vector<Leaving<PauseMenuBattle>> pauseMenuBattleLoaders() {
    return {
        {scenes::FirstScene, &PauseMenuBattle::LoadMenu},  {scenes::Timer, &PauseMenuBattle::LoadTimer},
        {scenes::Relax, &PauseMenuBattle::LoadRelax},      {scenes::Settings, &PauseMenuBattle::Loadsettings},
        {scenes::Level1, &PauseMenuBattle::Loadnewbattle},
    };
}

// Starts the scene "paused" (a menu and its hidden panel), with the scenes the menus leave
// for in the build list only when `withTargets`, and pauses through the menu.
template <class Menu>
Menu& startPaused(TestEngine& t, bool withTargets) {
    // Only pauseMenuUI is wired; ControleTable stays unset, as the leaving cases do not open it.
    // The panel is created inactive, so it can be seen later only if the pause showed it.
    t.library().add("paused", [](engine::World& w) {
        SceneObject& panel = w.createObject("PausePanel", "Untagged", nullptr, false);
        w.addComponent<Menu>(w.createObject("Menu"), [&](Menu& m) { m.pauseMenuUI = panel.ref(); });
    });
    // The targets hold a bare "Marker" object and no menu, so nothing in them changes the time
    // scale or the flag after the load, and what the checks read is what the loader left.
    if (withTargets)
        for (std::string_view name :
             {scenes::FirstScene, scenes::Timer, scenes::Relax, scenes::Settings, scenes::Level1})
            t.library().add(std::string(name), [](engine::World& w) { w.createObject("Marker"); });
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a reference cannot do.
    EXPECT_TRUE(t.engine().start("paused"));
    // The start step runs in this frame, so the pause that follows is made on a menu that is
    // already set up.
    t.frame();
    Menu& menu = *t.world().findByName("Menu")->template component<Menu>();
    menu.PauseButton();
    EXPECT_EQ(t.clock().timeScale(), 0);
    return menu;
}

template <class Menu>
void expectEachLoaderLeavesUnfrozen(const std::vector<Leaving<Menu>>& cases) {
    for (const Leaving<Menu>& leaving : cases) {
        SCOPED_TRACE(std::string(leaving.scene));
        TestEngine t;
        Menu& menu = startPaused<Menu>(t, true);

        (menu.*leaving.handler)();
        EXPECT_EQ(t.clock().timeScale(), 1);
        EXPECT_EQ(t.world().name(), "paused") << "the load waits for the end of the frame";
        // The scene is exchanged in this frame, and the menu reference belongs to the world being
        // left, so it is not used from here on.
        t.frame();
        EXPECT_EQ(t.world().name(), leaving.scene);
        EXPECT_EQ(t.clock().timeScale(), 1) << "the new scene does not start frozen";
        EXPECT_TRUE(gameIsPaused<Menu>(t)) << "leaving does not clear the flag, and the load keeps it";
    }
}

TEST(PauseMenuLeaving, EveryLoaderOfPauseMenu2SetsTimeRunningBeforeTheLoad) {
    expectEachLoaderLeavesUnfrozen(pauseMenu2Loaders());
}

TEST(PauseMenuLeaving, EveryLoaderOfPauseMenuBattleSetsTimeRunningBeforeTheLoad) {
    expectEachLoaderLeavesUnfrozen(pauseMenuBattleLoaders());
}

// A scene that is not in the build list cannot be left for: the game stays paused.
template <class Menu>
void expectEachRefusedLoaderKeepsThePause(const std::vector<Leaving<Menu>>& cases) {
    for (const Leaving<Menu>& leaving : cases) {
        SCOPED_TRACE(std::string(leaving.scene));
        TestEngine t;
        Menu& menu = startPaused<Menu>(t, false);

        (menu.*leaving.handler)();
        EXPECT_EQ(t.clock().timeScale(), 0) << "the round does not run behind the open panel";
        EXPECT_TRUE(t.log().contains("\"" + std::string(leaving.scene) + "\" is not in the build list"));
        // An accepted load would take effect only at the end of a frame, so the state is checked
        // again after one has passed.
        t.frame();
        EXPECT_EQ(t.world().name(), "paused");
        // findByName passes over inactive objects, so finding the panel shows that it is still
        // active and not merely that it exists.
        EXPECT_TRUE(t.world().findByName("PausePanel")) << "the pause panel stays open";
        EXPECT_EQ(t.clock().timeScale(), 0);
        EXPECT_TRUE(gameIsPaused<Menu>(t));
    }
}

TEST(PauseMenuLeaving, EveryLoaderOfPauseMenu2KeepsThePauseWhenItsSceneIsRefused) {
    expectEachRefusedLoaderKeepsThePause(pauseMenu2Loaders());
}

TEST(PauseMenuLeaving, EveryLoaderOfPauseMenuBattleKeepsThePauseWhenItsSceneIsRefused) {
    expectEachRefusedLoaderKeepsThePause(pauseMenuBattleLoaders());
}

// PauseMenu2's elements driven by "Finish" and "Finish2".
class PauseMenu2Elements : public ::testing::Test {
protected:
    // The two references can be given after the menu was added, because its start step waits for
    // the first frame, which each test runs itself.
    void SetUp() override {
        s.menu.PauseDesappear = vanishing.ref();
        s.menu.HighScoreTable = highScores.ref();
    }

    // The engine comes first because the members below are initialised from it, in the order of
    // declaration.
    TestEngine t;
    MenuScene<PauseMenu2> s{t};
    SceneObject& vanishing = t.object("PauseDesappear", "Untagged", false);
    SceneObject& highScores = t.object("HighScoreTable", "Untagged", false);
};

// Both elements are placed inactive, so the first frame is what shows the vanishing one. Resume
// hides it at once, but the frame step sets it again from the presence of a "Finish" object, so
// Resume's effect lasts only until that step.
TEST_F(PauseMenu2Elements, ResumeHidesTheVanishingElementOnlyUntilTheNextFrame) {
    t.frame();
    ASSERT_TRUE(vanishing.activeSelf());
    s.menu.PauseButton();
    s.menu.Resume();
    EXPECT_FALSE(vanishing.activeSelf());
    t.frame();
    EXPECT_TRUE(vanishing.activeSelf()) << "no \"Finish\" object: shown again";

    SceneObject& finish = t.object("EndPanel", std::string(tags::Finish));
    t.frame();
    EXPECT_FALSE(vanishing.activeSelf());
    s.menu.Resume();
    t.frame();
    EXPECT_FALSE(vanishing.activeSelf()) << "stays hidden while \"Finish\" exists";
    // Deactivating the object is enough, as the search by tag does not count inactive ones.
    finish.setActive(false);
    t.frame();
    EXPECT_TRUE(vanishing.activeSelf());
}

TEST_F(PauseMenu2Elements, HighScoreTableFollowsTheRecordsPanelEvenWhilePaused) {
    t.frame();
    EXPECT_FALSE(highScores.activeSelf()) << "the start step shows it, the frame step hides it";

    // The time scale is 0 from here on, yet the frame step still runs and follows the tag in both
    // directions.
    s.menu.PauseButton();
    SceneObject& records = t.object("RecordsPanel", std::string(tags::Finish2));
    t.frame();
    EXPECT_TRUE(highScores.activeSelf());
    records.setActive(false);
    t.frame();
    EXPECT_FALSE(highScores.activeSelf());
}

}  // namespace
}  // namespace orbivore
