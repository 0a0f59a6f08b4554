#pragma once
// The loading scene's component: it loads the level named by LoadLevel's class-wide
// levelName in the background and holds it back, showing the prompt, until the player
// presses the key, or clicks or touches the screen (Continue, bound to a button that covers
// the screen), so that devices without a keyboard get through too.
//
// States: starting (loadingIcon shown) for one frame, then waiting (loadingInfo shown, level
// held back) until the key or a click, then the level takes over as soon as it has loaded.
// A press in the starting frame is undone when the level is held back: press again.

#include <memory>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/input.h"
#include "platform/object_ref.h"

namespace orbivore {

class BackgroundLoad;

class GameLoading : public Component {
public:
    int _keyCode = keys::Space;  // the key that lets the level take over
    ObjectRef loadingInfo;       // the prompt, shown once the level is held back
    ObjectRef loadingIcon;       // shown while loading starts
    std::shared_ptr<BackgroundLoad> async;

    static void describe(Schema<GameLoading>& schema);

    // What the key does, for a click or touch: the level takes over once it has loaded.
    void Continue();

protected:
    void onStart() override;
    void onFrame() override;

private:
    Sequence LoadAsyncScene();
};

}  // namespace orbivore
