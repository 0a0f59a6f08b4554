#pragma once
// SDL key codes to the platform's integer key codes (platform/input.h).

#include <SDL.h>

namespace orbivore::desktop {

// The platform key code of an SDL key, or keys::None for keys the game has no code for.
int keyCodeFor(SDL_Keycode key);

}  // namespace orbivore::desktop
