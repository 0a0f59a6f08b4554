// first-frame-probe: preloaded into the game (LD_PRELOAD) by the window benchmarks
// (bench/process_bench.cpp). At the first SDL_RenderPresent it writes the machine's steady
// clock (CLOCK_MONOTONIC, seconds) to the file ORBIVORE_FIRST_FRAME_FILE names, so that the
// benchmark can set it beside the moment it started the process. Every present goes on to
// SDL's own.

#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

using Present = void (*)(void*);

// Once per process, which is the probe's whole life.
bool written = false;

void writeFirstFrameTime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = std::getenv("ORBIVORE_FIRST_FRAME_FILE");
    if (!path) return;
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
        std::fclose(file);
    }
}

// SDL's own. The game loads SDL with its front-end module, out of the global scope where
// RTLD_NEXT looks, so SDL's library is also asked by name once it is loaded.
Present realPresent() {
    if (void* next = dlsym(RTLD_NEXT, "SDL_RenderPresent")) return reinterpret_cast<Present>(next);
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return sdl ? reinterpret_cast<Present>(dlsym(sdl, "SDL_RenderPresent")) : nullptr;
}

}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
    const Present real = realPresent();
    if (real) real(renderer);
    if (written) return;
    written = true;
    writeFirstFrameTime();
}
