#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kit {

// At most a fixed number of threads taking jobs in turn from one queue. A thread starts when a
// job finds every thread busy, up to the limit, and then stays. A thread that cannot be started
// leaves its job to the threads there are; when there are none, the job is refused.
class WorkerPool {
  public:
    using Job = std::function<void()>;
    // Starts a thread running the body (std::thread by default); throws std::system_error when
    // the system gives no thread.
    using ThreadStarter = std::function<std::thread(std::function<void()> body)>;

    // A worker that finished a job looks for the next one for `lookAround` before it sleeps, so
    // jobs that come one after another (commands) do not each wait for a wake-up.
    explicit WorkerPool(std::size_t maximumWorkers, ThreadStarter startThread = {},
                        std::chrono::microseconds lookAround = std::chrono::microseconds::zero());
    // Drops the jobs still queued and waits for the running ones.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False when the job will not run: no thread could be started for it.
    [[nodiscard]] bool submit(Job job);
    std::size_t workerCount() const;
    std::size_t maximumWorkers() const { return maximumWorkers_; }

  private:
    void work();
    void waitForJob(std::unique_lock<std::mutex>& lock);
    // Under the lock: a new thread when every one is busy and the limit allows.
    void growFor(std::size_t queued);

    const std::size_t maximumWorkers_;
    ThreadStarter startThread_;
    const std::chrono::microseconds lookAround_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<std::thread> workers_;
    std::size_t idleWorkers_ = 0;
    bool stopping_ = false;
};

}  // namespace kit
