#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "net/HttpResponse.h"
#include "net/UrlRequest.h"

// One HTTP transfer run by a worker of the pool. The completion is called on the main run loop,
// never from start(); it is only ever touched there, so what it holds is released on that thread.
class HttpTransfer {
  public:
    using Completion = std::function<void(HttpResponse)>;
    // Runs on the worker with a transfer that reached the server, before the completion: the
    // reading of a long reply does not hold the main thread.
    using Reader = std::function<void(HttpResponse&)>;

    static std::shared_ptr<HttpTransfer> start(UrlRequest request, Completion completion, Reader reader = {});

    // Main thread. Nothing is called afterwards; a worker busy with it gives up at its next turn.
    void cancel();
    bool isCancelled() const { return cancelled_; }
    const UrlRequest& request() const { return request_; }
    // Worker side: reads the response as the starter asked.
    void read(HttpResponse& response) const;

    // Main thread: hands the worker's result to the completion unless cancelled.
    void finish(HttpResponse response);

  private:
    HttpTransfer(UrlRequest request, Completion completion, Reader reader);

    UrlRequest request_;
    Completion completion_;
    const Reader reader_;
    std::atomic<bool> cancelled_ = false;
};
