#pragma once

#include <atomic>
#include <chrono>
#include <memory>

#include "kit/foundation/PendingWork.h"
#include "kit/foundation/WorkerPool.h"
#include "net/HttpResponse.h"

class HttpTransfer;

// The threads that run HTTP transfers off the main thread. Workers are made when every one is
// busy and then kept, each with its own curl handle, so a request costs no thread creation and
// reuses the connection of the last one. A transfer no thread can be had for fails like one that
// found no network.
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

    // The threads transfers run on; a test swaps in a pool that can start none.
    std::shared_ptr<kit::WorkerPool>& workers() { return workers_; }
    static std::shared_ptr<kit::WorkerPool> makeWorkers(kit::WorkerPool::ThreadStarter startThread = {});

  private:
    CurlWorkerPool();
    void run(const std::shared_ptr<HttpTransfer>& transfer, kit::PendingWork::Ticket& ticket);
    static void deliver(std::shared_ptr<HttpTransfer> transfer, HttpResponse response,
                        kit::PendingWork::Ticket& ticket);

    static constexpr std::size_t maximumWorkers = 16;
    // Commands come one after another: a worker that just handed over a reply looks for the next
    // command for a moment before it sleeps, so that command does not wait for a wake-up.
    static constexpr std::chrono::microseconds lookAroundTime{200};

    std::shared_ptr<kit::WorkerPool> workers_;
    std::atomic<bool> stopping_ = false;
    std::atomic<std::size_t> maximumReplyBytes_ = defaultMaximumReplyBytes;
};
