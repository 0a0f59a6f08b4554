// What orbivore-desktop.so exports for the game to find by name (app/front_end_module.cpp):
// the build it belongs to and the desktop front end's opener.

#include "app/desktop/desktop_front_end.h"

#define ORBIVORE_EXPORT __attribute__((visibility("default")))

extern "C" {

ORBIVORE_EXPORT extern const char orbivore_front_end_build[];
const char orbivore_front_end_build[] = ORBIVORE_VERSION "/1";

ORBIVORE_EXPORT void orbivore_open_front_end(
    const orbivore::app::WindowRequest* request,
    orbivore::engine::Result<std::unique_ptr<orbivore::app::FrontEnd>>* opened) {
    *opened = orbivore::app::openDesktopFrontEnd(*request);
}
}

static_assert(orbivore::app::kFrontEndInterface == 1,
              "write the new interface number into orbivore_front_end_build");
