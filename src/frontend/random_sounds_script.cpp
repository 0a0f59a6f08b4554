/*
 * Plays a random clip at a fixed interval through a chain of delayed calls. CallAudio schedules
 * RandomSoundness, which plays if it can and then calls CallAudio again, so one call is scheduled
 * at a time.
 */
#include "frontend/random_sounds_script.h"

#include "platform/log.h"
#include "platform/random.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
constexpr double kIntervalSeconds = 45;
}  // namespace

void RandomSoundsScript::describe(Schema<RandomSoundsScript>& schema) {
    schema.field("randomSound", &RandomSoundsScript::randomSound)
        .field("audioSources", &RandomSoundsScript::audioSources);
}

void RandomSoundsScript::onStart() {
    CallAudio();
}

void RandomSoundsScript::CallAudio() {
    delayCall("RandomSoundness", kIntervalSeconds, [this] { RandomSoundness(); });
}

void RandomSoundsScript::RandomSoundness() {
    SoundSource* source = randomSound.get();
    if (source && !audioSources.empty()) {
        const int count = static_cast<int>(audioSources.size());
        // The check for an empty list above guarantees a count of at least 1, so there is an entry
        // to draw.
        source->clip = audioSources[static_cast<std::size_t>(random().rangeInt(0, count))];
        source->play();
    } else if (!warned_) {
        // This is not reset, so a later failure stays silent too.
        warned_ = true;
        log().warning(
            "RandomSoundsScript: nothing to play, as audioSources is empty or randomSound is not set; give "
            "it "
            "at least one clip and a sound source in the scene.");
    }
    // The rhythm goes on, so clips given later still play on time.
    CallAudio();
}

}  // namespace orbivore
