// Every arena component is known to scene files under its name, with its scene fields.

#include <gtest/gtest.h>

#include "arena/register_arena.h"
#include "platform/schema.h"

namespace orbivore {
namespace {

// Registers the arena components and compares each schema with a table of names and scene fields.
// The field lists are compared as vectors, so a changed order fails as well as a missing or extra
// field.
TEST(RegisterArena, ListsEachComponentWithItsSceneConfiguredFields) {
    ComponentRegistry registry;
    registerArenaComponents(registry);
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"Move",
         {"zpeed", "blue", "teleport", "blue2", "Increase", "player", "Grille", "Debris", "maxDebrisCount"}},
        {"Movenew", {"zpeed", "blue", "blue2", "Increase", "Grille", "Debris", "maxDebrisCount"}},
        {"moveFinal",
         {"zpeed", "bluetext", "blueField", "Decrease", "Increase", "Grille", "Debris", "maxDebrisCount"}},
        {"Chrono", {"timesUp", "ImageGO", "TimesUpText", "TimerPro"}},
        {"TimerScript", {"timerText"}},
        {"TimerDestroy", {"interval"}},
        {"FieldFence", {"Grille", "Tag"}},
    };
    for (const auto& [name, fields] : expected) {
        const ComponentSchema* schema = registry.find(name);
        // Stops the test here on a missing component, since the schema is dereferenced just below.
        ASSERT_NE(schema, nullptr) << name;
        std::vector<std::string> names;
        for (const FieldSpec& f : schema->fields)
            names.push_back(f.name);
        EXPECT_EQ(names, fields) << name;
    }
    // The loop has already established that this component exists, so the result of find() can be
    // used directly. The handler is looked up by the text "Hide", so renaming it breaks the
    // lookup.
    EXPECT_NE(registry.find("TimerDestroy")->handler("Hide"), nullptr);
}

}  // namespace
}  // namespace orbivore
