#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "kit/foundation/PhoneNetwork.h"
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
    // What the phone's network does with this transfer.
    const kit::PhoneNetwork::Passage& passage() const { return passage_; }

  private:
    HttpTransfer(UrlRequest request, Completion completion, Reader reader);
    // A command is known by its opType, any other POST is an upload, a GET a page.
    static std::string kindOf(const UrlRequest& request);

    UrlRequest request_;
    Completion completion_;
    const Reader reader_;
    std::atomic<bool> cancelled_ = false;
    kit::PhoneNetwork::Passage passage_;
};
