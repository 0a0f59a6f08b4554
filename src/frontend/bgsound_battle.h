#pragma once
// The Battle levels' background music: the first of these objects survives scene loads, so
// the music runs on from level to level without restarting, and it goes when the main menu
// or the Battle ending loads (each plays music of its own). A copy in a later level finds
// the survivor and removes itself before its music can start, so the music never doubles.
// The music is the sound source on the same object.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/notification.h"

namespace orbivore {

class BGsoundBATTLE : public Component {
public:
    // Class-wide, read-only for other code: `classWide<BGsoundBATTLE::ClassWide>().Instance()`.
    struct ClassWide {
        // The surviving music component; reads as none once its object is destroyed.
        ComponentRef<BGsoundBATTLE> Instance() const { return instance; }

    private:
        friend class BGsoundBATTLE;
        ComponentRef<BGsoundBATTLE> instance;
    };

    static void describe(Schema<BGsoundBATTLE>& schema);

protected:
    void onCreate() override;

private:
    Connection afterLoad_;
};

}  // namespace orbivore
