#pragma once
// The desktop front end loaded from its module, orbivore-desktop.so, the first time a window
// is to open: a headless run maps no SDL library. The module is looked for beside the
// executable (the build folder), then where `cmake --install` puts it
// (<prefix>/lib/orbivore beside <prefix>/bin). It takes the engine's code from the
// executable, so one engine serves both.

#include <filesystem>
#include <memory>
#include <vector>

#include "app/front_end.h"

namespace orbivore::app {

// Where the module is looked for, in order, for an executable at `executable`.
std::vector<std::filesystem::path> frontEndModulePlaces(const std::filesystem::path& executable);

// Loads the module from the first of `places` that holds it and opens its front end. A
// module that is missing, cannot be loaded or belongs to another build fails with the file
// and what to do.
engine::Result<std::unique_ptr<FrontEnd>> openFrontEndFrom(const std::vector<std::filesystem::path>& places,
                                                           const WindowRequest& request);

// The same from the places of this process's own executable: the runner's opener.
engine::Result<std::unique_ptr<FrontEnd>> openFrontEndModule(const WindowRequest& request);

}  // namespace orbivore::app
