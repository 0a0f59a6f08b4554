#pragma once
// The hover and click sounds of an interface element: each plays once on the element's
// sound source, over whatever that source is playing.

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class ButtonClicks : public Component {
public:
    ComponentRef<SoundSource> clickSource;  // plays both sounds
    AudioClipRef hoverSound;                // when the pointer enters the element
    AudioClipRef clickSound;                // when the element is clicked

    static void describe(Schema<ButtonClicks>& schema);

protected:
    void onPointerEnter() override;
    void onPointerClick() override;
};

}  // namespace orbivore
