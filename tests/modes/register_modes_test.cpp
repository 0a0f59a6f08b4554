// Scene files name the score-mode components, their fields and their buttons by these
// exact names.

#include "modes/register_modes.h"

#include <gtest/gtest.h>

#include "platform/schema.h"

namespace orbivore {
namespace {

// Registers the score-mode components in a fresh registry for each test and checks the schema
// found under each name. fieldNames reduces a schema to its field names in stored order, so one
// comparison with a literal list catches a missing, extra, renamed or reordered field. Button
// handlers are looked up by name on the same schema.
std::vector<std::string> fieldNames(const ComponentSchema& schema) {
    std::vector<std::string> names;
    for (const FieldSpec& field : schema.fields)
        names.push_back(field.name);
    return names;
}

TEST(RegisterModes, TimerEatOffersEveryReferenceTheSceneSetsAndItsThreeButtons) {
    ComponentRegistry registry;
    registerModesComponents(registry);
    const ComponentSchema* timer = registry.find("TimerEat");
    // A missing name has to end the test here, because the lines below dereference the pointer;
    // EXPECT would carry on into a null.
    ASSERT_NE(timer, nullptr);
    // Adding a field to the schema means adding it here at the same position, since vectors are
    // compared element by element.
    EXPECT_EQ(fieldNames(*timer), (std::vector<std::string>{"Letters",
                                                            "Increase",
                                                            "IncreaseAlien",
                                                            "VetraScore",
                                                            "newHighscore",
                                                            "newHighscore2",
                                                            "hola",
                                                            "hola2",
                                                            "warning",
                                                            "Spark",
                                                            "GameOverSpark",
                                                            "FreezePlayer",
                                                            "LookFOR",
                                                            "LookFOR2",
                                                            "pausebutton",
                                                            "SuperDestroy",
                                                            "ShokWave",
                                                            "cameraShake",
                                                            "YouLostControl",
                                                            "ShakyText",
                                                            "ImageGO",
                                                            "Explosionfire",
                                                            "TripleMenu",
                                                            "plus100Pts",
                                                            "ResetTable",
                                                            "SpawnerBonusTime",
                                                            "SpawnerBonusTime2"}))
        << "the code-owned score, hit count, sound source and limits stay out of scene files";
    // EXPECT lets the loop go on to the other buttons, and the name in the message says which one
    // is lacking.
    for (const char* button : {"Reset", "Reset2", "Reset3"})
        EXPECT_NE(timer->handler(button), nullptr) << button;
}

TEST(RegisterModes, ArcadeeatOffersEveryReferenceTheSceneSetsAndItsThreeButtons) {
    ComponentRegistry registry;
    registerModesComponents(registry);
    const ComponentSchema* relax = registry.find("arcadeeat");
    ASSERT_NE(relax, nullptr);
    // AsteroidsLeft and Asteroidleft are two different fields: the eater's tests set the first to
    // a text label and the second to an object that is shown and hidden. Score, CollisionCount,
    // AsteroidsCount and tickSource are members those tests can read, but they do not belong in
    // this list.
    EXPECT_EQ(fieldNames(*relax),
              (std::vector<std::string>{
                  "Tag",           "Letters",       "Increase",         "IncreaseAlien", "resetBtn",
                  "BestScore",     "AsteroidsLeft", "newHighscoreAnim", "newHighscore2", "warning",
                  "Spark",         "ohno",          "pausebutton",      "cameraShake",   "YouLostControl",
                  "ShakyText",     "ImageGO",       "Explosionfire",    "TripleMenu",    "plus100Pts",
                  "RelaxTimer",    "Asteroidleft",  "GameOverSpark",    "FreezePlayer",  "ResetTable",
                  "AllDebrisGone", "fiveHdrdpts",   "Halfleft"}))
        << "the code-owned score, counts, sound source and limits stay out of scene files";
    // Only the presence of a handler is checked here; what these three buttons do is covered by
    // the eater's own tests.
    for (const char* button : {"Reset", "Reset2", "Reset3"})
        EXPECT_NE(relax->handler(button), nullptr) << button;
}

TEST(RegisterModes, BothCountdownsTakeTheirDisplayAndLength) {
    ComponentRegistry registry;
    registerModesComponents(registry);
    // The two share one list although they treat the display in opposite ways: when the wait ends,
    // countdown3 hides it and oldDelayedstart shows it.
    for (const char* name : {"countdown3", "oldDelayedstart"}) {
        const ComponentSchema* countdown = registry.find(name);
        ASSERT_NE(countdown, nullptr) << name;
        EXPECT_EQ(fieldNames(*countdown), (std::vector<std::string>{"countDown", "timez"})) << name;
    }
    const ComponentSchema* digits = registry.find("CountdownDigits");
    ASSERT_NE(digits, nullptr) << "the countdown's display of seconds";
    // The digits have a length of their own and no field that refers to a countdown. A scene
    // therefore has to give seconds the same value as timez, as the countdown test does with 3, or
    // the digits and the wait drift apart.
    EXPECT_EQ(fieldNames(*digits), (std::vector<std::string>{"seconds"}));
}

}  // namespace
}  // namespace orbivore
