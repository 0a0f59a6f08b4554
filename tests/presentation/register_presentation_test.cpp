// Scene files set the presentation components' fields by these exact names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/schema.h"
#include "presentation/register_presentation.h"

namespace orbivore {
namespace {

// The names are those a scene file uses, listed in the order in which the schema declares them,
// because the comparison goes by position.
struct Registered {
    std::string component;
    std::vector<std::string> fields;  // in declaration order
};

// Renaming, removing or reordering a registered field fails here, before a scene that names the
// old field can. A new field or component has to be added to this table as well.
TEST(PresentationRegistration, ScenesCanSetEveryConfiguredFieldByItsExactName) {
    // Starts empty, so the count at the end includes only what the presentation code registers.
    ComponentRegistry registry;
    registerPresentationComponents(registry);
    const std::vector<Registered> expected = {
        {"CameraFollowBattle", {"targetToFollow"}},
        {"CameraFollowPlayer", {"targetToFollow"}},
        {"CameraFollowTimer", {"targetToFollow"}},
        {"TextFollowPlayer", {"speed"}},
        {"Orb",
         {"_core", "_glowThickness", "_coreColor", "_edgeColor", "_glowColor", "_noiseColor",
          "_noiseAnimation", "_noiseAmount", "_noiseAmplitude", "_lightIntensity", "_relativeLightRange",
          "material"}},
        {"ExampleOscillator", {"period", "min", "max", "colorA", "colorB"}},
        {"Fracture", {"fractured"}},
        {"ExampleFracture", {"asteroids", "chonker", "counter"}},
        {"OrbSkin",
         {"_core", "_glowThickness", "_coreColor", "_edgeColor", "_glowColor", "_noiseColor",
          "_noiseAnimation", "_noiseAmount", "_noiseAmplitude", "_lightIntensity", "_relativeLightRange",
          "pulsePeriod", "pulseMin", "pulseMax", "pulseColorA", "pulseColorB"}},
        {"FollowInterfaceElement", {"element", "size"}},
    };
    for (const Registered& r : expected) {
        SCOPED_TRACE(r.component);
        const ComponentSchema* schema = registry.find(r.component);
        // Both checks stop the test: the first guards the pointer, the second keeps the loop from
        // indexing past the end of the schema's fields.
        ASSERT_NE(schema, nullptr);
        ASSERT_EQ(schema->fields.size(), r.fields.size());
        for (std::size_t i = 0; i < r.fields.size(); ++i)
            EXPECT_EQ(schema->fields[i].name, r.fields[i]);
    }
    // Every expected name has been found by now and no two are alike, so equal counts mean that
    // nothing else is registered.
    EXPECT_EQ(registry.names().size(), expected.size())
        << "and nothing else, the plain Example record included";
}

}  // namespace
}  // namespace orbivore
