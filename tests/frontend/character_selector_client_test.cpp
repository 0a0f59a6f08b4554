// The skin's clients: they show the look of the chosen name, only while enabled, and a
// client that is gone is never called.

#include <gtest/gtest.h>

#include "frontend/character_selector.h"
#include "frontend/character_selector_client.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Every test starts with an orb that has three visible children, one for each look, and adds the
// client itself, so the client finds its children already in place.
class ClientTest : public ::testing::Test {
protected:
    ClientTest() {
        for (const char* look : {"Glacier", "Ember", "Nebula"})
            t.object(look, "Untagged", true, &orb);
    }
    void choose(const std::string& name) {
        // Raises the class-wide event directly, so the clients can be tested without building a
        // carousel.
        t.engine().classWide().get<CharacterSelector::ClassWide>().OnCharacterSelected.raise(name);
    }
    // The lookup by name passes over hidden objects, so finding none means that the look is
    // hidden.
    bool shown(const char* look) { return static_cast<bool>(t.world().findByName(look)); }

    TestEngine t;
    // Declared after the engine that creates it, and ready before the constructor's body adds the
    // looks to it.
    SceneObject& orb = t.object("Orb");
};

TEST_F(ClientTest, ShowsTheChildOfTheChosenNameAndHidesTheOthers) {
    t.add<CharacterSelectorClient>(orb);
    choose("Ember");
    EXPECT_FALSE(shown("Glacier"));
    EXPECT_TRUE(shown("Ember"));
    EXPECT_FALSE(shown("Nebula"));
    choose("Glacier");
    EXPECT_TRUE(shown("Glacier"));
    EXPECT_FALSE(shown("Ember"));
}

TEST_F(ClientTest, ANameNoChildHasHidesThemAll) {
    t.add<CharacterSelectorClient>(orb);
    // Names must match in full: "Ember(Clone)" does not select "Ember", so a choice has to be
    // raised with the template's name and not with that of a spawned copy.
    choose("Ember(Clone)");
    for (const char* look : {"Glacier", "Ember", "Nebula"})
        EXPECT_FALSE(shown(look)) << look;
}

TEST_F(ClientTest, HearsNothingWhileDisabledAndAgainOnceEnabled) {
    auto& client = t.add<CharacterSelectorClient>(orb);
    client.setEnabled(false);
    choose("Ember");
    // All looks start visible; Glacier would be hidden by now if the client had heard the choice.
    EXPECT_TRUE(shown("Glacier"));
    client.setEnabled(true);
    choose("Ember");
    EXPECT_FALSE(shown("Glacier"));
}

TEST_F(ClientTest, ADestroyedClientIsNeverCalled) {
    SceneObject& other = t.object("Other");
    // Gives the second client a child of its own with a look's name, so it has something to switch
    // if it were called after its end.
    t.object("Ember", "Untagged", true, &other);
    t.add<CharacterSelectorClient>(other);
    t.add<CharacterSelectorClient>(orb);
    t.world().destroy(other.ref());
    t.frame();
    choose("Nebula");  // the sanitizers catch a call into the destroyed client
    EXPECT_TRUE(shown("Nebula"));
    // Only the orb's client is left on the event, which shows that destruction also removed the
    // other's connection.
    EXPECT_EQ(t.engine().classWide().get<CharacterSelector::ClassWide>().OnCharacterSelected.listenerCount(),
              1u);
}

}  // namespace
}  // namespace orbivore
