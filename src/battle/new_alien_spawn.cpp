#include "battle/new_alien_spawn.h"

#include "battle/field_spawning.h"
#include "platform/log.h"
#include "platform/schema.h"

namespace orbivore {

void NewAlienSpawn::describe(Schema<NewAlienSpawn>& schema) {
    schema.field("Food", &NewAlienSpawn::Food)
        .field("Speed", &NewAlienSpawn::Speed)
        .field("Grille", &NewAlienSpawn::Grille)
        .field("maxAlienCount", &NewAlienSpawn::maxAlienCount);
}

void NewAlienSpawn::onStart() {
    repeatCall("Generate", 0, Speed, [this] { Generate(); });
}

void NewAlienSpawn::Generate() {
    if (spawningSilenced(scene())) return;
    if (!spawnInPlayField(scene(), random(), Food, Grille)) {
        // Nothing came out, so nothing counts toward the cap.
        if (!warnedAboutField_) {
            warnedAboutField_ = true;
            log().warning(
                "NewAlienSpawn: Grille is missing or has no sprite, so nothing spawns; set it to "
                "the play-field sprite.");
        }
        return;
    }
    ++AlienCount;
    // "At least", not "equal": a cap of 1 or less still lets exactly one copy out.
    if (AlienCount >= maxAlienCount) cancelCall("Generate");
}

}  // namespace orbivore
