#pragma once
// Music that runs on across scene loads. The first NonStopPlay created (the main menu's
// music object) survives every load. One placed in a later scene only tells that surviving
// music to keep playing (starting it again if it was stopped) or to stop, then removes its
// own object. It hides that object at once, so whatever else it carries never starts: place
// it before a sound source of its own, which then only plays when no music survives yet.

#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class NonStopPlay : public Component {
public:
    // Class-wide: `classWide<NonStopPlay::ClassWide>()`.
    struct ClassWide {
        // The surviving one; its object carries the music's sound source. A destroyed one
        // reads as none, and the next NonStopPlay created takes its place.
        ComponentRef<NonStopPlay> NSPlay;
    };

    bool keepPlaying = false;  // in a later scene: whether the surviving music must play

    static void describe(Schema<NonStopPlay>& schema);

protected:
    void onCreate() override;
};

}  // namespace orbivore
