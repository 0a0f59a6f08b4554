#pragma once
// A thread of a platform's own that runs jobs in the order they were given, as an ad
// network's callbacks come on the network's thread. Made when the first job comes; joined
// when it goes, after the jobs already given have run.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace orbivore::engine {

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs `job` on the worker thread after the jobs given before it. Thread-safe.
    void run(std::function<void()> job);
    // Waits until every job given so far has run.
    void waitUntilIdle();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    std::uint64_t given_ = 0;
    std::uint64_t done_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts after the state above exists, and is joined first
};

}  // namespace orbivore::engine
