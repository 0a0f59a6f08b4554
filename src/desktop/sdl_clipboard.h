#pragma once
// The system's clipboard through SDL, for Application::copyToClipboard. SDL's video must be
// running while it is used: the desktop's window keeps it so, and outlives the engine.

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/host/clipboard.h"

namespace orbivore::desktop {

class SdlClipboard final : public engine::Clipboard {
public:
    bool copy(std::string_view text) override { return SDL_SetClipboardText(std::string(text).c_str()) == 0; }
};

}  // namespace orbivore::desktop
