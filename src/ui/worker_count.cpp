/*
 * Keeps a count of running worker threads under one mutex. Started and Ended move the count, and
 * each Ended wakes every waiter. WaitUntilAtMost blocks until the count falls to a bound or the
 * time-out passes. StartCountedThread ties Started and Ended to the life of a detached thread.
 */
#include "ui/worker_count.h"

#include <thread>

namespace quotexa {

void WorkerCount::Started() {
    std::lock_guard lock(mutex_);
    ++running_;
}

void WorkerCount::Ended() {
    std::lock_guard lock(mutex_);
    --running_;
    none_.notify_all();
}

int WorkerCount::Running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

bool WorkerCount::WaitUntilAtMost(int running, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // wait_for with a predicate checks it before waiting, so a count already low enough returns
    // true at once; false means the time-out passed with more than `running` workers left.
    return none_.wait_for(lock, timeout, [&] { return running_ <= running; });
}

void StartCountedThread(const std::shared_ptr<WorkerCount>& workers,
                        std::function<void()> routine) {
    workers->Started();
    std::thread([workers, work = std::move(routine)]() mutable {
        work();
        work = nullptr;  // what the routine holds is released before the count drops
        workers->Ended();
    }).detach();
}

}  // namespace quotexa
