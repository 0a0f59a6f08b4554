#include "engine/core/left_to_exit.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace orbivore::engine {

namespace {

// Process-wide by nature: what is kept here lasts as long as the process. A game run leaves
// one library; tests that run several games in one process fill the places and then free
// as usual. Atomics of static storage need no destruction, so nothing runs at exit.
std::array<std::atomic<const void*>, 16> kept{};
std::atomic<std::size_t> taken{0};

}  // namespace

bool keepUntilExit(const void* block) {
    const std::size_t place = taken.fetch_add(1, std::memory_order_relaxed);
    if (place >= kept.size()) return false;
    kept[place].store(block, std::memory_order_relaxed);
    return true;
}

}  // namespace orbivore::engine
