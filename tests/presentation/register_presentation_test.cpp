// Scene files set the followers' fields by these exact names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/schema.h"
#include "presentation/register_presentation.h"

namespace orbivore {
namespace {

TEST(PresentationRegistration, ScenesCanSetEveryFollowerField) {
    ComponentRegistry registry;
    registerPresentationComponents(registry);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"CameraFollowBattle", "targetToFollow"},
        {"CameraFollowPlayer", "targetToFollow"},
        {"CameraFollowTimer", "targetToFollow"},
        {"TextFollowPlayer", "speed"},
    };
    for (const auto& [component, field] : expected) {
        SCOPED_TRACE(component);
        const ComponentSchema* schema = registry.find(component);
        ASSERT_NE(schema, nullptr);
        ASSERT_EQ(schema->fields.size(), 1u);
        EXPECT_NE(schema->field(field), nullptr);
    }
}

}  // namespace
}  // namespace orbivore
