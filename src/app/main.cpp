#include <malloc.h>

#include "app/runner.h"

int main(int argc, char** argv) {
    // The scene files are read on several threads. Each thread's heap would otherwise grow a
    // few pages at a time, and every growth (an mprotect) stops the other threads a while;
    // grown 16 MiB at a time, it grows once. Untouched pages cost nothing.
    mallopt(M_TOP_PAD, 16 << 20);
    return orbivore::app::runMain(argc, argv);
}
