#include "battle/battle_spawn.h"

#include "battle/field_spawning.h"
#include "platform/log.h"
#include "platform/schema.h"

namespace orbivore {

void BattleSpawn::describe(Schema<BattleSpawn>& schema) {
    schema.field("niceFood", &BattleSpawn::niceFood)
        .field("Grille", &BattleSpawn::Grille)
        .field("Speednew", &BattleSpawn::Speednew)
        .field("Rate", &BattleSpawn::Rate);
}

void BattleSpawn::onStart() {
    // An interval of 0 or less makes the platform call every frame: copies would pile up
    // without end. The level still runs, so say what to fix and go on.
    if (Speednew <= 0)
        log().warning(
            "BattleSpawn: Speednew is 0 or less, so a copy spawns every frame; set a positive interval.");
    repeatCall("Generate", Rate, Speednew, [this] { Generate(); });
}

void BattleSpawn::Generate() {
    if (spawningSilenced(scene())) return;
    if (spawnInPlayField(scene(), random(), niceFood, Grille)) return;
    if (!warnedAboutField_) {
        warnedAboutField_ = true;
        log().warning(
            "BattleSpawn: Grille is missing or has no sprite, so nothing spawns; set it to the "
            "play-field sprite.");
    }
}

}  // namespace orbivore
