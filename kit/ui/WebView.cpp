/*
 * Loads a web view's page from an HTML string, the shared URL cache or an HTTP transfer on a
 * worker, and tells a weakly held delegate how it went. Loads that go ahead pass through begin,
 * which gives them a new generation number; their outcomes come back through delivery to finish,
 * which drops one whose load has been replaced, stopped or already ended. Workers get copies and a
 * weak pointer, not the view itself, so the view may go away during a transfer.
 */
#include "kit/ui/WebView.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

#include "kit/foundation/Log.h"
#include "kit/foundation/PendingWork.h"
#include "kit/foundation/PhoneNetwork.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/LoaderLimits.h"
#include "kit/ui/URLCache.h"

namespace kit {

namespace {

// A page larger than this is not a page we show.
constexpr std::size_t maxPageBytes = 8 * 1024 * 1024;

// Returning less than the length offered makes curl fail the transfer, so fetch reports an
// oversized page as an error instead of a cut-off one. The size is checked before appending, so
// the body never grows past the limit.
std::size_t collectPage(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    std::size_t length = size * count;
    if (body->size() + length > maxPageBytes) {
        return 0;
    }
    body->append(data, length);
    return length;
}

// The platform's words for a page that did not answer in time.
constexpr const char* timedOutFailure = "The request timed out.";

// Set at exit, so a page on its way does not hold the process.
std::atomic<bool> exiting{false};

// Curl calls this repeatedly during a transfer; a nonzero result aborts it.
int giveUpAtExit(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return exiting.load() ? 1 : 0;
}

bool answersFromCache(WebRequest::CachePolicy policy) {
    return policy == WebRequest::CachePolicy::UseProtocolCachePolicy ||
           policy == WebRequest::CachePolicy::ReturnCacheDataElseLoad;
}

}  // namespace

WebView::~WebView() {
    endTimeOut();
}

// The URL shows as soon as a request is accepted, before its page arrives.
std::string WebView::displayText() const {
    if (request_) {
        return request_->url;
    }
    return content_.empty() ? "" : "html";
}

void WebView::loadRequest(const WebRequest& request) {
    // A refusal comes before any state changes, so the page shown and a load already on its way
    // carry on.
    if (auto listener = delegate.lock(); listener && !listener->shouldStartLoadWithRequest(*this, request)) {
        return;
    }
    request_ = request;
    begin();
    if (answersFromCache(request.cachePolicy)) {
        // A stored response ends the load without a request, under the default policy too. It is
        // posted rather than finished here, so the delegate hears of it after this call has
        // returned.
        if (auto cached = URLCache::sharedURLCache().cachedResponseForURL(request.url)) {
            deliver(weak_from_this(), generation_,
                    Outcome{true, cached->statusCode, std::move(cached->body), ""});
            return;
        }
    }
    std::uint64_t generation = generation_;
    std::weak_ptr<View> weakSelf = weak_from_this();
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    const PhoneNetwork::Passage passage = PhoneNetwork::shared().start([] { return "page"; });
    if (passage.refused()) {
        deliver(weakSelf, generation, Outcome{false, 0, "", PhoneNetwork::offlineFailure});
        return;
    }
    startTimeOut(request.timeoutInterval);
    // Counted until its answer is posted; a job the pool drops ends its count with it.
    auto counted = std::make_shared<PendingWork::Ticket>(PendingWork::begin());
    const bool queued = loadingPool()->submit([weakSelf, generation, request, counted, passage] {
        Outcome outcome = PhoneNetwork::shared().leaves(passage)
                              ? fetch(request)
                              : Outcome{false, 0, "", PhoneNetwork::offlineFailure};
        // Only a page that arrived whole is worth answering from later; it is kept once it has
        // reached the application, whether or not its view is still there.
        const bool whole = outcome.ok && outcome.status / 100 == 2;
        // The body is copied because the outcome itself is moved into the delivery below. A
        // completed transfer with status 404 gives 404 / 100 = 4, so it is shown but not stored.
        URLCache::Response cached{outcome.status, whole ? outcome.body : ""};
        PhoneNetwork::shared().answer(passage,
                                      [url = request.url, whole, cached = std::move(cached),
                                       deliverToView = delivery(weakSelf, generation, std::move(outcome))] {
                                          if (whole) {
                                              URLCache::sharedURLCache().storeCachedResponse(url, cached);
                                          }
                                          deliverToView();
                                      });
    });
    // Reported here because a load with a time-out of zero has no timer that would end it.
    if (!queued) {
        deliver(weakSelf, generation, Outcome{false, 0, "", "no worker to load the page"});
    }
}

std::shared_ptr<WorkerPool>& WebView::loadingPool() {
    // Made before the pool, so the run loop outlives the workers at exit.
    RunLoop::main();
    struct Workers {
        std::shared_ptr<WorkerPool> pool = std::make_shared<WorkerPool>(loadingWorkers);
        // The flag goes up before the pool is released, so running transfers are told to give up
        // first.
        ~Workers() {
            exiting.store(true);
            pool.reset();
        }
    };
    static Workers workers;
    return workers.pool;
}

void WebView::loadHTMLString(const std::string& html, const std::string& /*baseURL*/) {
    // With no request kept, a later reload does nothing.
    request_.reset();
    begin();
    deliver(weak_from_this(), generation_, Outcome{true, 0, html, ""});
}

void WebView::reload() {
    if (request_) {
        loadRequest(*request_);
    }
}

void WebView::stopLoading() {
    // Makes any outcome still on its way stale. The worker is not interrupted, and its page may
    // still be stored in the cache.
    ++generation_;
    loading_ = false;
    endTimeOut();
    loadCover_.reset();
}

// Takes effect only during a load, so call it after starting one; the hold is dropped when that
// load ends, stops or is replaced.
void WebView::coverLoad(const std::shared_ptr<LoadCover>& cover) {
    if (loading_ && cover) {
        loadCover_ = cover->hold();
    }
}

void WebView::begin() {
    ++generation_;
    endTimeOut();
    loadCover_.reset();
    loading_ = true;
    if (auto listener = delegate.lock()) {
        listener->webViewDidStartLoad(*this);
    }
}

void WebView::deliver(std::weak_ptr<View> weakSelf, std::uint64_t generation, Outcome outcome) {
    RunLoop::main().post(delivery(std::move(weakSelf), generation, std::move(outcome)));
}

std::function<void()> WebView::delivery(std::weak_ptr<View> weakSelf, std::uint64_t generation,
                                        Outcome outcome) {
    // The cast relies on callers passing a WebView's own weak pointer. The outcome is moved out,
    // so the task can deliver its page only once.
    return [weakSelf, generation, outcome = std::move(outcome)]() mutable {
        if (auto self = std::static_pointer_cast<WebView>(weakSelf.lock())) {
            self->finish(generation, std::move(outcome));
        }
    };
}

void WebView::finish(std::uint64_t generation, Outcome outcome) {
    // A load ends once: its time-out or its answer, whichever comes first.
    if (generation != generation_ || !loading_) {
        return;
    }
    // Settled before the delegate is called, since it may start another load from its callback and
    // clearing this afterwards would end that one.
    loading_ = false;
    endTimeOut();
    loadCover_.reset();
    auto listener = delegate.lock();
    if (!outcome.ok) {
        Log::line("web view: load failed: " + outcome.error);
        if (listener) {
            listener->didFailLoadWithError(*this, outcome.error);
        }
        // After a failure the earlier page's content and status stay.
        return;
    }
    content_ = std::move(outcome.body);
    status_ = outcome.status;
    if (listener) {
        listener->webViewDidFinishLoad(*this);
    }
}

void WebView::startTimeOut(double seconds) {
    // Zero or less means the view waits without a limit.
    if (seconds <= 0) {
        return;
    }
    std::weak_ptr<View> weakSelf = weak_from_this();
    timeOut_ = Timer::scheduled(seconds, false, [weakSelf, generation = generation_](Timer&) {
        delivery(weakSelf, generation, Outcome{false, 0, "", timedOutFailure})();
    });
}

void WebView::endTimeOut() {
    if (timeOut_) {
        timeOut_->invalidate();
        timeOut_.reset();
    }
}

// Runs on a loading worker.
WebView::Outcome WebView::fetch(const WebRequest& request) {
    Outcome outcome;
    CURL* curl = curl_easy_init();
    if (!curl) {
        outcome.error = "no transfer handle";
        return outcome;
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) {
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    LoaderLimits::applyTo(curl);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Bounds the worker in real time; the view itself waits by the run loop's clock.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutInterval * 1000));
    // Curl keeps a pointer to this list rather than a copy, so it is freed only after the handle.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectPage);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &outcome.body);
    // Without this curl would not call the progress function, and exit could not interrupt the
    // transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, giveUpAtExit);
    CURLcode result = curl_easy_perform(curl);
    // Must be read before the handle is cleaned up; it stays 0 if no response came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    outcome.ok = result == CURLE_OK;
    if (!outcome.ok) {
        outcome.error = curl_easy_strerror(result);
        // Drops a partly received page.
        outcome.body.clear();
    }
    return outcome;
}

}  // namespace kit
