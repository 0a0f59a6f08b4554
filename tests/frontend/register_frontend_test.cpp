// Scene files bind panels and buttons by these exact names, and set fields in the order they
// are described; a misspelt one would leave a button dead without any other test noticing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/register_frontend.h"
#include "platform/schema.h"

namespace orbivore {
namespace {

// One expected row: a component's registered name with its field and handler names. Both lists are
// compared whole, so a missing, extra, renamed or reordered entry fails alike.
struct Registered {
    std::string component;
    std::vector<std::string> fields;
    std::vector<std::string> handlers;
};

TEST(FrontendRegistration, ScenesCanNameEveryPanelAndButton) {
    ComponentRegistry registry;
    registerFrontendComponents(registry);
    const std::vector<std::string> sharedButtons = {"PauseButton",        "Resume",      "OpenControleTable",
                                                    "CloseControleTable", "LoadMenu",    "LoadTimer",
                                                    "LoadRelax",          "Loadsettings"};
    // A copy, because the plain pause menu's row still needs the eight shared buttons alone. The
    // battle menu's extra button is appended, so it has to be described last in that component's
    // schema as well.
    std::vector<std::string> battleButtons = sharedButtons;
    battleButtons.push_back("Loadnewbattle");
    // An empty list is a claim too: the component must describe no fields, or no handlers. Names
    // are compared letter by letter, so pauseMenuUI and pauseMenuUi are different fields, and odd
    // spellings such as OpernRelaxTab have to stay as scenes write them. A registered component
    // that has no row here is not noticed, so a new one needs its row added by hand.
    const std::vector<Registered> expected = {
        {"PauseMenu2", {"pauseMenuUI", "ControleTable", "PauseDesappear", "HighScoreTable"}, sharedButtons},
        {"PauseMenuBattle", {"pauseMenuUI", "ControleTable"}, battleButtons},
        {"GamePauseMenu", {"pauseMenuUi"}, {"ResumeGame"}},
        {"settings",
         {"Tag", "Letters", "Increase", "resetBtn", "BestScore", "ResetTableRelax"},
         {"OpernRelaxTab", "closeRelaxTab", "Reset"}},
        {"Settings2",
         {"Tag", "Letters", "Increase", "resetBtn2", "VetraScore", "Crown3", "ResetTableTimer", "ExitTable"},
         {"OpernTimerTab", "closeTimerTab", "Reset2", "quitTable", "dontquitTable", "QuitGame"}},
        {"AudioManager", {"musicSlider", "sfxSlider"}, {"SetMusicVolume", "SetSfxVolume"}},
        {"ONOFFTOGGLE", {"soundButton", "audioOFF", "audioON"}, {"SoundControl"}},
        {"Buttonmanager", {}, {"Newgamebtn", "ExitGameBtn", "Mute"}},
        {"ButtonClicks", {"clickSource", "hoverSound", "clickSound"}, {}},
        {"BGsoundBATTLE", {}, {}},
        {"RandomSoundsScript", {"randomSound", "audioSources"}, {}},
        {"NonStopPlay", {"keepPlaying"}, {}},
        {"ComingSoon", {"sceneName", "label", "text"}, {}},
        {"PictureCaption", {"image", "pictures", "captions"}, {}},
        {"LeaderboardTable", {"leaderboard", "rows", "label"}, {}},
        {"AchievementList", {"label"}, {}},
        {"QualitySettings",
         {"QualityTable", "orbDetailLabel", "effectsLabel", "vsyncLabel", "fullscreenLabel"},
         {"OpenQualityTable", "CloseQualityTable", "NextOrbDetail", "ToggleEffects", "ToggleVsync",
          "ToggleFullscreen"}},
        {"ShareScore",
         {"scoreLabel", "message", "label", "copiedText", "failedText", "confirmationSeconds"},
         {"Share"}},
        {"CharacterSelector",
         {"panel", "center", "characterTemplates", "btnFree", "btnPrice", "txtName", "txtGeneralCash",
          "txtPriceCash", "objectScale", "charactersDistance", "notEnoughCash"},
         {"CharacterSelected", "buyCharacterWithCash", "StartDrag", "EndDrag", "previousCharacter",
          "nextCharacter"}},
        {"CharacterProperty", {"nameObj", "price"}, {}},
        {"CharacterSelectorClient", {}, {}},
        {"ManagerSelector", {}, {"clickCanvas"}},
        {"AddCoins", {}, {}},
        {"DragScroll", {"content"}, {}},
    };
    for (const Registered& r : expected) {
        // Adds the component's name to a failure in this pass of the loop, since the comparisons
        // below would otherwise show two lists without saying whose they are.
        SCOPED_TRACE(r.component);
        const ComponentSchema* schema = registry.find(r.component);
        // Ends the whole test at an unknown name, because the loops below read through the
        // pointer. Rows after the missing one are then not checked in that run.
        ASSERT_NE(schema, nullptr);
        std::vector<std::string> fields, handlers;
        for (const FieldSpec& field : schema->fields)
            fields.push_back(field.name);
        for (const HandlerSpec& handler : schema->handlers)
            handlers.push_back(handler.name);
        // Expectations rather than assertions, so a row with wrong fields still has its handlers
        // compared and the later rows still run.
        EXPECT_EQ(fields, r.fields) << "fields are set in the order they are described";
        EXPECT_EQ(handlers, r.handlers);
    }
}

}  // namespace
}  // namespace orbivore
