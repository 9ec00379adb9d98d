/*
 * Runs submitted jobs on threads that are started on demand and kept until destruction. submit()
 * grows the pool if needed, queues the job and wakes a worker; work() loops between waiting and
 * running. The queue, the idle count and the stop flag are shared under one mutex, which is
 * released while a job runs.
 */
#include "kit/foundation/WorkerPool.h"

#include <algorithm>
#include <system_error>

#include "kit/foundation/Log.h"

namespace kit {

WorkerPool::WorkerPool(std::size_t maximumWorkers, ThreadStarter startThread,
                       std::chrono::microseconds lookAround)
    : maximumWorkers_(std::max<std::size_t>(maximumWorkers, 1)),
      startThread_(std::move(startThread)),
      lookAround_(lookAround) {
    if (!startThread_) {
        startThread_ = [](std::function<void()> body) { return std::thread(std::move(body)); };
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    // Joining happens outside the lock, since workers need the mutex to see the flag and leave.
    wake_.notify_all();
    for (auto& worker : workers_) {
        worker.join();
    }
}

bool WorkerPool::submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return false;
        }
        // Growing comes before queueing, so a refused job is never left in the queue.
        growFor(queue_.size() + 1);
        if (workers_.empty()) {
            return false;
        }
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void WorkerPool::growFor(std::size_t queued) {
    // Idle workers may already have jobs waiting for them: with one idle and one job queued, a new
    // job makes 2 > 1 and starts a thread.
    if (queued <= idleWorkers_ || workers_.size() >= maximumWorkers_) {
        return;
    }
    try {
        workers_.push_back(startThread_([this] { work(); }));
    } catch (const std::system_error& error) {
        Log::line(std::string("worker pool: no thread started: ") + error.what());
    }
}

std::size_t WorkerPool::workerCount() const {
    std::lock_guard lock(mutex_);
    return workers_.size();
}

void WorkerPool::waitForJob(std::unique_lock<std::mutex>& lock) {
    const auto until = std::chrono::steady_clock::now() + lookAround_;
    // The lock is let go between looks so submit() can get in. With a zero lookAround the loop is
    // skipped.
    while (!stopping_ && queue_.empty() && std::chrono::steady_clock::now() < until) {
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
    }
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
}

void WorkerPool::work() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            ++idleWorkers_;
            waitForJob(lock);
            --idleWorkers_;
            // Checked before taking a job, because the destructor has emptied the queue.
            if (stopping_) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job();
    }
}

}  // namespace kit
