// WorkerCount: how many worker threads started by the window system are still
// running, so that a test can wait until all of them have ended. Shared with
// the workers themselves, which may outlive the window system by a moment.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace quotexa {

class WorkerCount {
public:
    void Started();
    void Ended();
    int Running() const;
    // True when no worker is running, waiting at most the time-out for that.
    bool WaitUntilNone(std::chrono::milliseconds timeout) { return WaitUntilAtMost(0, timeout); }
    // True when at most `running` workers are left, waiting at most the
    // time-out for that.
    bool WaitUntilAtMost(int running, std::chrono::milliseconds timeout);

private:
    mutable std::mutex mutex_;
    std::condition_variable none_;  // notified whenever a worker ends
    int running_ = 0;
};

// Runs the routine on a new, detached thread, counted from before it starts
// (so a wait that follows at once sees it) until what the routine holds has
// been released. The count is shared with the thread, which may outlive the
// window system by a moment.
void StartCountedThread(const std::shared_ptr<WorkerCount>& workers, std::function<void()> routine);

}  // namespace quotexa
