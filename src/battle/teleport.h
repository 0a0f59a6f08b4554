#pragma once
// The teleporter pickup's voice: it plays its own sound when the orb touches it. Moving the
// orb and hiding the pickup belong to the player's steering.

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object_ref.h"

namespace orbivore {

template <class T>
class Schema;

class teleport : public Component {
public:
    ComponentRef<SoundSource> TeleportSource;  // the pickup's own sound source, taken at creation

    static void describe(Schema<teleport>& schema);

protected:
    void onCreate() override;
    void onTriggerContact2D(SceneObject& other) override;
};

}  // namespace orbivore
