#pragma once
// On a press of Space, hands a scene name to the scene-loading screen (SceneLoadingScreen),
// which shows its own loading screen and then loads it; once only.

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class LoadingScreenStarter : public Component {
public:
    std::string SceneName = "LoadExample";
    bool loaded = false;  // the scene was handed over
    // The loader object; left unset, the SceneLoadingScreen on this object.
    ComponentRef<SceneLoadingScreen> loader;

    static void describe(Schema<LoadingScreenStarter>& schema);

protected:
    void onFrame() override;
};

}  // namespace orbivore
