#pragma once
// The desktop front end over SDL2: the window, its drawing (desktop::Desktop), the sound
// device (desktop::SdlAudio), the quality settings and the clipboard. Built into the module
// orbivore-desktop.so (module_entry.cpp exports this opener) and linked into tests.

#include <memory>

#include "app/front_end.h"

namespace orbivore::app {

engine::Result<std::unique_ptr<FrontEnd>> openDesktopFrontEnd(const WindowRequest& request);

}  // namespace orbivore::app
