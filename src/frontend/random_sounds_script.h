#pragma once
// A randomly chosen clip every 45 seconds of game time, the first 45 seconds after the start
// step; a clip still playing is cut off by the next.

#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class RandomSoundsScript : public Component {
public:
    ComponentRef<SoundSource> randomSound;   // plays the chosen clip
    std::vector<AudioClipRef> audioSources;  // the clips to choose from

    static void describe(Schema<RandomSoundsScript>& schema);

protected:
    void onStart() override;

private:
    void CallAudio();        // schedules the next RandomSoundness
    void RandomSoundness();  // plays one clip, then schedules the next
    bool warned_ = false;    // an empty list or a missing source is logged once
};

}  // namespace orbivore
