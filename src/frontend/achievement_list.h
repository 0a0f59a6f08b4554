#pragma once
// The achievements unlocked on this machine, written into a text label when the screen
// opens: one line each, the earliest first, with what earned it and the date:
// "Good pilot (Timer: 250 points)   2026-12-24". Or "None unlocked yet".

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class TextLabel;

class AchievementList : public Component {
public:
    ComponentRef<TextLabel> label;

    static void describe(Schema<AchievementList>& schema);

protected:
    void onStart() override;
};

}  // namespace orbivore
