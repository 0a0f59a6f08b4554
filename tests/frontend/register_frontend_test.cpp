// Scene files bind panels and buttons by these exact names; a misspelt one would leave a
// button dead without any other test noticing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/register_frontend.h"
#include "platform/schema.h"

namespace orbivore {
namespace {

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
    std::vector<std::string> battleButtons = sharedButtons;
    battleButtons.push_back("Loadnewbattle");
    const std::vector<Registered> expected = {
        {"PauseMenu2", {"pauseMenuUI", "ControleTable", "PauseDesappear", "HighScoreTable"}, sharedButtons},
        {"PauseMenuBattle", {"pauseMenuUI", "ControleTable"}, battleButtons},
        {"GamePauseMenu", {"pauseMenuUi"}, {"ResumeGame"}},
        {"LeaderboardTable", {"leaderboard", "rows", "label"}, {}},
        {"AchievementList", {"label"}, {}},
    };
    for (const Registered& r : expected) {
        SCOPED_TRACE(r.component);
        const ComponentSchema* schema = registry.find(r.component);
        ASSERT_NE(schema, nullptr);
        EXPECT_EQ(schema->fields.size(), r.fields.size());
        for (const std::string& field : r.fields)
            EXPECT_NE(schema->field(field), nullptr) << field;
        EXPECT_EQ(schema->handlers.size(), r.handlers.size());
        for (const std::string& handler : r.handlers)
            EXPECT_NE(schema->handler(handler), nullptr) << handler;
    }
}

}  // namespace
}  // namespace orbivore
