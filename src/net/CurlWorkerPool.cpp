#include "net/CurlWorkerPool.h"

#include <curl/curl.h>

#include <functional>
#include <string>

#include "kit/foundation/RunLoop.h"
#include "net/HttpTransfer.h"

namespace {

// Only a connection idle under a second is reused: a server closing its idle connections could
// close an older one just as a command goes out, and the command, never resent, would fail. curl
// counts idle time in whole seconds and reuses up to this many, so 0 means under one second.
constexpr long longestReuseIdleSeconds = 0;
// Only a bound against hanging threads: the request's own time-out is a run-loop timer.
constexpr long realTimeBoundSeconds = 300;
struct TransferContext {
    CURL* easy;
    std::function<bool()> shouldStop;
    kit::PendingWork::Ticket& ticket;
    curl_off_t requestBytes;
    std::size_t maximumReplyBytes;
    std::string body;
    bool tooLarge = false;
    int requestsStarted = 0;
};

// On a kept-alive connection that closed without an answer curl sends the request again on a
// new one. A command may have reached the server already, so the second start is refused: the
// command fails and only the user sends it again.
int refuseSecondStart(void* context, char*, char*, int, int) {
    return ++static_cast<TransferContext*>(context)->requestsStarted > 1 ? CURL_PREREQFUNC_ABORT
                                                                         : CURL_PREREQFUNC_OK;
}

size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto* context = static_cast<TransferContext*>(target);
    const size_t length = size * count;
    if (context->body.size() + length > context->maximumReplyBytes) {
        context->tooLarge = true;
        return 0;
    }
    context->body.append(data, length);
    return length;
}

// The request is with the server once it is connected and its whole body is written.
bool requestSent(const TransferContext& context, curl_off_t uploaded) {
    curl_off_t connected = 0;
    curl_easy_getinfo(context.easy, CURLINFO_PRETRANSFER_TIME_T, &connected);
    return connected > 0 && uploaded >= context.requestBytes;
}

int checkProgress(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
    auto* context = static_cast<TransferContext*>(target);
    if (requestSent(*context, uploaded)) {
        context->ticket.bodySent();
    }
    return context->shouldStop() ? 1 : 0;
}

// One handle for each worker thread, kept for the thread's life so that the connection of its last
// request is reused. Released as the thread ends, before the pool's owner cleans curl up.
CURL* workerHandle() {
    struct Handle {
        CURL* easy = curl_easy_init();
        ~Handle() { curl_easy_cleanup(easy); }
    };
    thread_local Handle handle;
    return handle.easy;
}

std::string megabytes(std::size_t bytes) {
    return bytes % (1024 * 1024) == 0 ? std::to_string(bytes / (1024 * 1024)) + " MB"
                                      : std::to_string(bytes) + " bytes";
}

curl_slist* headerList(const UrlRequest& request) {
    curl_slist* list = nullptr;
    for (const auto& [field, value] : request.headers) {
        list = curl_slist_append(list, (field + ": " + value).c_str());
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    return curl_slist_append(list, "Expect:");
}

HttpResponse perform(TransferContext& context, const HttpTransfer& transfer) {
    CURL* easy = context.easy;
    const UrlRequest& request = transfer.request();
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, longestReuseIdleSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, realTimeBoundSeconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &context);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, checkProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &context);
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, refuseSecondStart);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, &context);
    } else if (request.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    curl_slist* headers = headerList(request);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    HttpResponse response;
    CURLcode code = curl_easy_perform(easy);
    curl_slist_free_all(headers);
    if (code == CURLE_OK) {
        response.completed = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(context.body);
    } else {
        response.failure = context.tooLarge
                               ? "the reply is larger than " + megabytes(context.maximumReplyBytes)
                               : curl_easy_strerror(code);
    }
    return response;
}

}  // namespace

CurlWorkerPool& CurlWorkerPool::shared() {
    static CurlWorkerPool pool;
    return pool;
}

CurlWorkerPool::CurlWorkerPool() {
    // Made first, so the run loop outlives the pool at exit.
    kit::RunLoop::main();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    workers_ = makeWorkers();
}

CurlWorkerPool::~CurlWorkerPool() {
    // Transfers under way give up at their next turn; the threads end before curl is cleaned up.
    stopping_ = true;
    workers_.reset();
    curl_global_cleanup();
}

std::shared_ptr<kit::WorkerPool> CurlWorkerPool::makeWorkers(kit::WorkerPool::ThreadStarter startThread) {
    return std::make_shared<kit::WorkerPool>(maximumWorkers, std::move(startThread), lookAroundTime);
}

void CurlWorkerPool::enqueue(std::shared_ptr<HttpTransfer> transfer) {
    // Counted as work in flight until its result is posted.
    auto ticket = std::make_shared<kit::PendingWork::Ticket>(kit::PendingWork::begin());
    std::shared_ptr<kit::WorkerPool> workers = workers_;
    const bool queued = workers && workers->submit([this, transfer, ticket] { run(transfer, *ticket); });
    if (!queued) {
        HttpResponse failed;
        failed.failure = "no thread could be started for the request";
        deliver(std::move(transfer), std::move(failed), *ticket);
    }
}

void CurlWorkerPool::setMaximumReplyBytes(std::size_t bytes) {
    maximumReplyBytes_ = bytes;
}

void CurlWorkerPool::run(const std::shared_ptr<HttpTransfer>& transfer, kit::PendingWork::Ticket& ticket) {
    if (transfer->isCancelled()) {
        ticket.end();
        return;
    }
    TransferContext context{workerHandle(),
                            [this, &transfer] { return transfer->isCancelled() || stopping_.load(); },
                            ticket,
                            static_cast<curl_off_t>(transfer->request().body.size()),
                            maximumReplyBytes_,
                            {},
                            false};
    HttpResponse response = perform(context, *transfer);
    transfer->read(response);
    deliver(transfer, std::move(response), ticket);
}

// On a later turn of the run loop, as every result: the caller may still be starting it.
void CurlWorkerPool::deliver(std::shared_ptr<HttpTransfer> transfer, HttpResponse response,
                             kit::PendingWork::Ticket& ticket) {
    const kit::PhoneNetwork::Passage passage = transfer->passage();
    kit::PhoneNetwork::shared().answer(
        passage, [transfer = std::move(transfer), response = std::move(response)]() mutable {
            transfer->finish(std::move(response));
        });
    ticket.end();
}
