#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "kit/foundation/PendingWork.h"

class HttpTransfer;

// The threads that run HTTP transfers off the main thread. Workers are made when every one is
// busy and then kept, each with its own curl handle, so a request costs no thread creation and
// reuses the connection of the last one.
class CurlWorkerPool {
  public:
    static CurlWorkerPool& shared();
    ~CurlWorkerPool();

    void enqueue(std::shared_ptr<HttpTransfer> transfer);

    // Far above the largest real reply (a long run's record, about 2.5 MB): a reply that grows past
    // it is hostile or endless, and is dropped before it takes the process's memory.
    static constexpr std::size_t defaultMaximumReplyBytes = 32 * 1024 * 1024;
    // A smaller cap lets a test reach it without streaming the real one.
    void setMaximumReplyBytes(std::size_t bytes);

  private:
    CurlWorkerPool();
    void work();
    void waitForWork(std::unique_lock<std::mutex>& lock);
    bool stopping() const;

    static constexpr std::size_t maximumWorkers = 16;
    static constexpr std::chrono::microseconds lookAroundTime{200};

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    // Each transfer with the count of it as work in flight, until its result is posted.
    std::deque<std::pair<std::shared_ptr<HttpTransfer>, kit::PendingWork::Ticket>> queue_;
    std::vector<std::thread> workers_;
    std::size_t idleWorkers_ = 0;
    bool stopping_ = false;
    std::atomic<std::size_t> maximumReplyBytes_ = defaultMaximumReplyBytes;
};
