#include "frontend/non_stop_play.h"

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void NonStopPlay::describe(Schema<NonStopPlay>& schema) {
    schema.field("keepPlaying", &NonStopPlay::keepPlaying);
}

void NonStopPlay::onCreate() {
    ClassWide& shared = classWide<ClassWide>();
    const NonStopPlay* surviving = shared.NSPlay.get();
    if (!surviving) {
        shared.NSPlay = ComponentRef<NonStopPlay>(objectRef(), this);
        scene().keepAcrossLoads(objectRef());
        return;
    }
    if (SoundSource* music = surviving->object().component<SoundSource>()) {
        // Playing music is left alone, so it never restarts; stopped music starts from the top.
        if (keepPlaying && !music->isPlaying()) music->play();
        if (!keepPlaying && music->isPlaying()) music->stop();
    } else if (keepPlaying) {
        // Asked to stop music that is not there (a run started in a play scene, whose stop
        // survives), there is nothing to do; asked to play it, the scene misses its music.
        log().warning("NonStopPlay: the surviving music object \"" + surviving->object().name() +
                      "\" has no SoundSource, so there is no music to play or stop; add one to it.");
    }
    object().setActive(false);
    scene().destroy(objectRef());
}

}  // namespace orbivore
