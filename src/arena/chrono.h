#pragma once
// The round's countdown clock, on the clock's own text label: counts down from 61 s,
// turns red and ticks in the last 15 s, gains time while bonus time ("hola", "hola2")
// runs, and raises "timesup" once the time has run out.

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"
#include "platform/widgets.h"

namespace orbivore {

class Chrono : public Component {
public:
    float timer = 61;                      // remaining seconds; may fall below 0
    ComponentRef<TextLabel> timerSeconds;  // the clock's own label, taken at the start step
    ObjectRef timesUp;                     // the "timesup" signal object
    ComponentRef<SoundSource> myAudio;     // the object's own looping tick; only its volume changes
    ObjectRef ImageGO;                     // time-up image
    ObjectRef TimesUpText;                 // hidden at the start step, never shown here
    ObjectRef TimerPro;                    // the clock's display group

    static void describe(Schema<Chrono>& schema);

protected:
    void onStart() override;
    void onFrame() override;

private:
    // The label and the sound are the object's own; a scene that forgot one still counts.
    void paint(Color32 color);
    void setFontSize(float size);
    void setVolume(float volume);
};

}  // namespace orbivore
