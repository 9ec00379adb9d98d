/*
 * Takes one request from start() to at most one completion call. start() asks the phone's network
 * for a passage, then either queues the transfer for a worker or, when refused, posts an offline
 * response to the main run loop. The cancelled flag is atomic because the worker tests it in
 * read() while the main thread sets it in cancel().
 */
#include "net/HttpTransfer.h"

#include "kit/foundation/RunLoop.h"
#include "net/CurlWorkerPool.h"
#include "net/XmlCommand.h"

HttpTransfer::HttpTransfer(UrlRequest request, Completion completion, Reader reader)
    : request_(std::move(request)), completion_(std::move(completion)), reader_(std::move(reader)) {}

std::shared_ptr<HttpTransfer> HttpTransfer::start(UrlRequest request, Completion completion, Reader reader) {
    std::shared_ptr<HttpTransfer> transfer(
        new HttpTransfer(std::move(request), std::move(completion), std::move(reader)));
    transfer->passage_ =
        kit::PhoneNetwork::shared().start([&transfer] { return kindOf(transfer->request_); });
    if (transfer->passage_.refused()) {
        HttpResponse offline;
        offline.failure = kit::PhoneNetwork::offlineFailure;
        // Posted, not called, so the caller has the transfer in hand, and can still cancel it,
        // before the failure arrives; the captured pointer keeps it alive until then.
        kit::RunLoop::main().post([transfer, offline] { transfer->finish(offline); });
        return transfer;
    }
    CurlWorkerPool::shared().enqueue(transfer);
    return transfer;
}

std::string HttpTransfer::kindOf(const UrlRequest& request) {
    if (std::optional<std::string_view> opType = XmlCommand::opTypeOf(request.body)) {
        return std::string(*opType);
    }
    return request.method == "POST" ? "upload" : "page";
}

void HttpTransfer::read(HttpResponse& response) const {
    if (reader_ && response.completed && !cancelled_) {
        reader_(response);
    }
}

void HttpTransfer::cancel() {
    cancelled_ = true;
    // Released after the member is cleared: what it holds may call back into cancel().
    Completion dropped = std::move(completion_);
    completion_ = nullptr;
}

void HttpTransfer::finish(HttpResponse response) {
    // Taken out before the call: a second finish() finds nothing to call, and a cancel() made from
    // inside the completion does not destroy the function that is running.
    Completion completion = std::move(completion_);
    completion_ = nullptr;
    if (completion && !cancelled_) {
        completion(std::move(response));
    }
}
