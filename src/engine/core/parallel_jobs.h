#pragma once
// Runs independent jobs 0 .. count-1 on several threads, the caller's among them, and
// returns when every one has run. Jobs are taken in order, so the long ones listed first
// start first; which thread runs which job is left to chance, so a job writes only its own
// results (by its index) and reads only what no job writes. Nothing is shared between runs:
// the threads are made for the call and joined before it returns.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace orbivore::engine {

// How many threads `runParallelJobs` uses for `count` jobs: one per job, at most one per
// processor and eight in all. Beyond eight, the threads' start and the page faults of their
// fresh heaps cost about what they bring.
inline std::size_t parallelJobThreads(std::size_t count) {
    constexpr std::size_t kMostThreads = 8;
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    return std::min({count, processors, kMostThreads});
}

template <class Job>
void runParallelJobs(std::size_t count, const Job& job) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t index = next.fetch_add(1, std::memory_order_relaxed); index < count;
             index = next.fetch_add(1, std::memory_order_relaxed))
            job(index);
    };
    std::vector<std::jthread> helpers;
    const std::size_t threads = parallelJobThreads(count);
    if (threads > 1) helpers.reserve(threads - 1);
    try {
        for (std::size_t i = 1; i < threads; ++i)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: the ones made and the caller's share the jobs.
    }
    work();
    // The helpers join as they go.
}

}  // namespace orbivore::engine
