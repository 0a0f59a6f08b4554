// Scene files name the key bindings' fields and buttons exactly; fields are set in the
// order described.

#include "input/register_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/schema.h"

namespace orbivore {
namespace {

// The test fills an empty registry, finds each component's schema by its name and compares the
// names of its fields and handlers with literal lists. The two helpers reduce a schema to those
// names and keep their order, so a missing, extra, renamed or reordered entry makes the comparison
// fail.
std::vector<std::string> fieldNames(const ComponentSchema& schema) {
    std::vector<std::string> names;
    for (const FieldSpec& field : schema.fields)
        names.push_back(field.name);
    return names;
}

std::vector<std::string> handlerNames(const ComponentSchema& schema) {
    std::vector<std::string> names;
    for (const HandlerSpec& handler : schema.handlers)
        names.push_back(handler.name);
    return names;
}

TEST(InputRegistration, ScenesCanNameEveryBindingFieldAndButton) {
    ComponentRegistry registry;
    registerInputComponents(registry);
    const ComponentSchema* service = registry.find("GameInput");
    // The lookup returns a pointer that the next lines dereference, so a component that was not
    // registered has to end the test here.
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(fieldNames(*service), (std::vector<std::string>{"fileName", "_input"}));
    EXPECT_EQ(handlerNames(*service), (std::vector<std::string>{"ButtonSave", "ButtonDefault"}));
    const ComponentSchema* binding = registry.find("InputComponent");
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(fieldNames(*binding),
              (std::vector<std::string>{"_buttonText", "_defaultKeyName", "_defaultKeyCode"}));
    EXPECT_EQ(handlerNames(*binding), std::vector<std::string>{"ButtonSetKey"});
}

}  // namespace
}  // namespace orbivore
