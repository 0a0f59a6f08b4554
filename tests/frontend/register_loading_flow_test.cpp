// The loading flow's components under the names scene files give them, with their fields in
// the order they are set and their buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/register_frontend.h"
#include "platform/schema.h"

namespace orbivore {
namespace {

// Another test source declares a struct of the same name; the unnamed namespace keeps the two
// types apart when both are linked into one test program.
struct Registered {
    std::string component;
    std::vector<std::string> fields;
    std::vector<std::string> handlers;
};

TEST(LoadingFlowRegistration, ScenesCanNameEveryFieldAndButtonOfTheLoadingFlow) {
    ComponentRegistry registry;
    registerFrontendComponents(registry);
    // Order counts inside a row but not between rows, as components are looked up by name.
    // GameLoading, for example, must describe _keyCode before loadingInfo and loadingIcon.
    const std::vector<Registered> expected = {
        {"LoadLevel",
         {},
         {"LoadScene", "ContinueGame", "MainMenu", "ApplicationExitSave", "ApplicationExit"}},
        {"GameFinish", {"level"}, {}},
        {"GameLoading", {"_keyCode", "loadingInfo", "loadingIcon"}, {"Continue"}},
        {"ContinueGame", {"startButton"}, {"HiddenButton"}},
        {"DestroyBtn", {"Object"}, {"Resume"}},
        {"LoadingScreenStarter", {"SceneName", "loader"}, {}},
        {"PanelSwitch", {"panel"}, {"Open", "Close"}},
    };
    for (const Registered& want : expected) {
        const ComponentSchema* schema = registry.find(want.component);
        // Stops before the null schema is read; the name is streamed in because no trace is set
        // here.
        ASSERT_NE(schema, nullptr) << want.component;
        std::vector<std::string> fields, handlers;
        for (const FieldSpec& field : schema->fields)
            fields.push_back(field.name);
        for (const HandlerSpec& handler : schema->handlers)
            handlers.push_back(handler.name);
        // Does not end the test, so a single run reports the mismatches of several components.
        EXPECT_EQ(fields, want.fields) << want.component;
        EXPECT_EQ(handlers, want.handlers) << want.component;
    }
}

}  // namespace
}  // namespace orbivore
