#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class HttpTransfer;

// The threads that run HTTP transfers off the main thread. Workers are made when every one is
// busy and then kept, each with its own curl handle, so a request costs no thread creation and
// reuses the connection of the last one.
class CurlWorkerPool {
  public:
    static CurlWorkerPool& shared();
    ~CurlWorkerPool();

    void enqueue(std::shared_ptr<HttpTransfer> transfer);

  private:
    CurlWorkerPool();
    void work();
    void waitForWork(std::unique_lock<std::mutex>& lock);
    bool stopping() const;

    static constexpr std::size_t maximumWorkers = 16;
    static constexpr std::chrono::microseconds lookAroundTime{200};

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<HttpTransfer>> queue_;
    std::vector<std::thread> workers_;
    std::size_t idleWorkers_ = 0;
    bool stopping_ = false;
};
