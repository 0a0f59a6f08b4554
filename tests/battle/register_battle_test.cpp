// Every battle component is known to scene files under its name, with its scene fields in
// their declaration order.

#include <gtest/gtest.h>

#include "battle/register_battle.h"
#include "platform/schema.h"
#include "support/component_fields.h"

namespace orbivore {
namespace {

// Scene files refer to components and fields by these strings, so renaming either one breaks the
// scenes that use it. A rename or a reordered field has to be made here as well.
TEST(RegisterBattle, ListsEachComponentWithItsSceneConfiguredFields) {
    ComponentRegistry registry;
    registerBattleComponents(registry);
    // The inner vectors compare element by element, so a swapped pair of fields fails just as a
    // missing one does. An empty list states that the component has no scene fields, as for
    // efollow and teleport. A new component is checked once it has a row here.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"BattleEat4Levels",
         {"Letters", "Increase", "Increase2", "Spark", "GameOverSpark", "FreezePlayer", "ShokWave", "Freeze",
          "SuperDestroy", "cameraShake", "YouLostControl", "ShakyText", "ImageGO", "TripleMenu",
          "GOsoundDebris", "pausebutton"}},
        {"battleeat", {"Letters",          "Increase",       "Increase2", "IncreaseAlien", "Spark",
                       "GameOverSpark",    "FreezePlayer",   "redtext",   "redField",      "redBoxGoal",
                       "FinalBattleScore", "bluetext",       "blueField", "SuperDestroy",  "ShokWave",
                       "cameraShake",      "YouLostControl", "ShakyText", "ImageGO",       "PauseBtn",
                       "TripleMenu",       "BattleWon"}},
        {"EnemyMovement", {"speed", "SparkRock", "FreezePlayer", "enemy", "Grille", "ImageGO"}},
        {"efollow", {}},
        {"Monster", {"bullet"}},
        {"MothershipMVT", {"speed", "Explosionfire", "cameraShake", "ImageGO", "FreezePlayer"}},
        {"BattleSpawn", {"niceFood", "Grille", "Speednew", "Rate"}},
        {"NewAlienSpawn", {"Food", "Speed", "Grille", "maxAlienCount"}},
        {"spawnlifetime2", {"TimeToLive", "Tag"}},
        {"RandomDebrisNew", {"SparkRock"}},
        {"teleport", {}},
        {"Orbit", {"xSpread", "zSpread", "yOffset", "centerPoint", "rotSpeed", "rotateClockwise"}},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, and the streamed name tells
    // which component differs.
    for (const auto& [name, fields] : expected)
        EXPECT_EQ(testing::sceneFields(registry, name), fields) << name;
}

}  // namespace
}  // namespace orbivore
