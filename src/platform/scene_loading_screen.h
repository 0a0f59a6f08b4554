#pragma once
// The scene-loading screen: a loader object in the scene that, handed a scene name, shows
// its own loading screen and loads that scene behind it. The scene takes over once it has
// loaded and the screen has been up for `minimumSeconds` of real time, so that it is seen
// rather than flickering past.
//
// Keep the loader's object active while it loads: hiding it stops the load for good, and the
// running scene then stays.

#include <memory>
#include <string_view>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace orbivore {

class BackgroundLoad;

class SceneLoadingScreen : public Component {
public:
    ObjectRef screen;             // the loading screen, shown while loading (place it hidden)
    float minimumSeconds = 0.5f;  // real seconds the screen stays up at least

    // Shows the screen and starts loading. Refused, with a logged line, for a scene that is
    // not in the build list and while a load is under way; the running scene then goes on.
    bool LoadScene(std::string_view sceneName);
    bool loading() const { return static_cast<bool>(load_); }

private:
    Sequence ShowUntilLoaded();
    std::shared_ptr<BackgroundLoad> load_;
};

}  // namespace orbivore
