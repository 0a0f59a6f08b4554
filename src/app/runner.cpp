#include "app/runner.h"

#include <cstdio>

namespace orbivore::app {

int runMain(int /*argc*/, char** /*argv*/) {
    std::puts("orbivore " ORBIVORE_VERSION);
    return 0;
}

}  // namespace orbivore::app
