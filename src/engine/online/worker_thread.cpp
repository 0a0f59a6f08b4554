/*
 * Passes jobs from calling threads to one worker through a queue; a single mutex guards the queue,
 * both counters and the stop flag.
 */
#include "engine/online/worker_thread.h"

#include <utility>

namespace orbivore::engine {

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ++given_;
        if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
    }
    changed_.notify_all();
}

void WorkerThread::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    // Counts are compared because an empty queue may still have its last job running: given_ 3,
    // done_ 2.
    changed_.wait(lock, [this] { return done_ == given_; });
}

void WorkerThread::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left to run
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Released so a job can call run() without deadlock; waitUntilIdle() inside a job would
        // wait on itself.
        lock.unlock();
        job();
        lock.lock();
        ++done_;
        changed_.notify_all();
    }
}

}  // namespace orbivore::engine
