#pragma once
// Memory left for the process's exit to give back. The operating system takes a process's
// memory back whole, so freeing a great many small blocks just before it does is time spent
// for nothing (the scene library's blueprints take a millisecond). Only for what holds
// nothing but memory (no file, lock, thread or service to close), and only when the process
// ends soon after.

#include <memory>

namespace orbivore::engine {

// Keeps `block` where a leak checker looks for what is still in use, so that nothing left
// here reads as lost. False once the few places are taken.
bool keepUntilExit(const void* block);

// Leaves `memory` to the exit, or hands it back once the few places are taken, for the
// caller to free as it would have.
template <class T>
[[nodiscard]] std::unique_ptr<T> leaveToExit(std::unique_ptr<T> memory) {
    if (memory && keepUntilExit(memory.get())) static_cast<void>(memory.release());
    return memory;
}

}  // namespace orbivore::engine
