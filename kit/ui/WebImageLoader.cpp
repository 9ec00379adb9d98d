#include "kit/ui/WebImageLoader.h"

#include <algorithm>
#include <mutex>

#include <curl/curl.h>

#include "kit/foundation/Log.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/LoaderLimits.h"

namespace kit {

namespace {

// A picture larger than this is not a picture we show.
constexpr std::size_t maxPictureBytes = 16 * 1024 * 1024;
constexpr long transferTimeoutSeconds = 60;

struct Download {
    std::vector<std::uint8_t> bytes;
    bool tooLarge = false;
    const std::atomic<bool>* alive = nullptr;
    // No load waits for it any more.
    const std::atomic<bool>* dropped = nullptr;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto* download = static_cast<Download*>(target);
    std::size_t length = size * count;
    if (download->bytes.size() + length > maxPictureBytes) {
        download->tooLarge = true;
        return 0;
    }
    download->bytes.insert(download->bytes.end(), data, data + length);
    return length;
}

int giveUpWhenUnwanted(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* download = static_cast<Download*>(target);
    return download->alive->load() && !download->dropped->load() ? 0 : 1;
}

// Runs on a worker: bytes of a successful HTTP answer, or nothing.
bool fetch(const std::string& url, Download& download) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        return false;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    LoaderLimits::applyTo(curl);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, transferTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, giveUpWhenUnwanted);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &download);
    CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        // Given up on purpose: no one wants the picture any more.
        return false;
    }
    if (result != CURLE_OK) {
        Log::line(std::string("WebImageLoader: fetch failed: ") +
                  (download.tooLarge ? "picture too large" : curl_easy_strerror(result)));
        return false;
    }
    return true;
}

std::size_t bytesOf(const Image& image) {
    return image.rgba().size();
}

}  // namespace

// The pictures in memory are the process's: a killed process fetches them again.
WebImageLoader& WebImageLoader::shared() {
    // Made first, so the run loop outlives the loader at exit.
    RunLoop::main();
    static ProcessLocal<std::unique_ptr<WebImageLoader>> loader(
        [] { return std::make_unique<WebImageLoader>(); });
    return **loader;
}

WebImageLoader::WebImageLoader(std::size_t workers, std::size_t budgetBytes,
                               WorkerPool::ThreadStarter startThread)
    : budgetBytes_(budgetBytes),
      self_(std::make_shared<WebImageLoader*>(this)),
      alive_(std::make_shared<std::atomic<bool>>(true)),
      pool_(workers, std::move(startThread)) {
    // Made first, so the run loop outlives the loader at exit.
    RunLoop::main();
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebImageLoader::~WebImageLoader() {
    alive_->store(false);
    self_.reset();
    for (auto& [url, waiting] : fetches_) {
        waiting.timeout->invalidate();
        if (waiting.job) {
            waiting.job->dropped = true;
        }
    }
}

void WebImageLoader::Ticket::cancel() {
    if (auto loader = loader_.lock(); loader && waiter_ != 0) {
        (*loader)->cancel(url_, waiter_);
    }
    waiter_ = 0;
}

WebImageLoader::Ticket WebImageLoader::load(const std::string& url, Completion done) {
    Ticket ticket;
    if (auto image = cachedImage(url)) {
        done(image);
        return ticket;
    }
    auto [found, isNew] = fetches_.try_emplace(url);
    if (isNew) {
        ask(url, found->second);
    } else {
        askAgain(url, found->second);
    }
    ticket.loader_ = self_;
    ticket.url_ = url;
    ticket.waiter_ = ++waitersMade_;
    found->second.waiters.push_back(ticket.waiter_);
    waiting_.emplace(ticket.waiter_, std::move(done));
    return ticket;
}

std::shared_ptr<Image> WebImageLoader::cachedImage(const std::string& url) {
    auto found = memory_.find(url);
    if (found == memory_.end()) {
        return nullptr;
    }
    uses_.splice(uses_.begin(), uses_, found->second.use);
    return found->second.image;
}

void WebImageLoader::clearMemory() {
    memory_.clear();
    uses_.clear();
    memoryBytes_ = 0;
}

void WebImageLoader::ask(const std::string& url, Fetch& asked) {
    const std::uint64_t number = asked.number = ++fetchesStarted_;
    // The transfer's own time-out runs on the worker's real time; the application waits by its clock.
    asked.timeout = Timer::scheduled(timeoutSeconds, false, [this, url, number](Timer&) {
        Log::line("WebImageLoader: no answer in time for " + url);
        finish(url, number, nullptr);
    });
    asked.passage = PhoneNetwork::shared().start([] { return "picture"; });
    if (asked.passage.refused()) {
        RunLoop::main().post(delivery(url, number, nullptr));
        return;
    }
    asked_.push_back(url);
    // One turn each: the first offers every fetch asked by then. A run loop made afresh drops what
    // was posted; the next ask offers what waited.
    RunLoop::main().post([this, alive = alive_] {
        if (alive->load()) {
            offer();
        }
    });
}

// A newer load of a picture on its way: the newest ask is served first.
void WebImageLoader::askAgain(const std::string& url, const Fetch& asked) {
    if (asked.job) {
        offered_->makeNewest(*asked.job);
    } else if (auto waiting = std::ranges::find(asked_, url); waiting != asked_.end()) {
        std::rotate(waiting, waiting + 1, asked_.end());
    }
}

void WebImageLoader::offer() {
    std::vector<std::string> asked;
    asked.swap(asked_);
    for (const std::string& url : asked) {
        auto found = fetches_.find(url);
        // Ended, or offered already when a run loop made afresh dropped the turn's offer.
        if (found == fetches_.end() || found->second.job) {
            continue;
        }
        if (found->second.waiters.empty()) {
            end(found);
        } else {
            startJob(url, found->second);
        }
    }
}

void WebImageLoader::startJob(const std::string& url, Fetch& fetch) {
    fetch.job = std::make_shared<Job>();
    Job& job = *fetch.job;
    job.url = url;
    job.number = fetch.number;
    job.passage = fetch.passage;
    // Counted until its answer is posted; a job dropped before a worker takes it ends its count.
    job.counted = PendingWork::begin();
    offered_->add(fetch.job);
    // Each worker's turn takes the newest job offered, whichever it was submitted for.
    const bool queued = pool_.submit([this] {
        if (std::shared_ptr<Job> taken = offered_->takeNewest()) {
            run(*taken);
        }
    });
    if (!queued && offered_->withdraw(job)) {
        Log::line("WebImageLoader: no worker to fetch " + url);
        RunLoop::main().post(delivery(url, fetch.number, nullptr));
    }
}

void WebImageLoader::run(Job& job) {
    std::shared_ptr<Image> image;
    if (PhoneNetwork::shared().leaves(job.passage) && !job.url.empty()) {
        Download download;
        download.alive = alive_.get();
        download.dropped = &job.dropped;
        if (fetch(job.url, download) && !job.dropped) {
            image = JpegCodec::decode(download.bytes);
        }
    }
    PhoneNetwork::shared().answer(job.passage, delivery(job.url, job.number, std::move(image)));
    job.counted.end();
}

RunLoop::Task WebImageLoader::delivery(const std::string& url, std::uint64_t number,
                                       std::shared_ptr<Image> image) {
    return [this, url, number, alive = alive_, image = std::move(image)] {
        if (alive->load()) {
            finish(url, number, image);
        }
    };
}

void WebImageLoader::cancel(const std::string& url, std::uint64_t waiter) {
    if (waiting_.erase(waiter) == 0) {
        return;
    }
    auto found = fetches_.find(url);
    if (found == fetches_.end() || std::erase(found->second.waiters, waiter) == 0 ||
        !found->second.waiters.empty()) {
        return;
    }
    // Ended when the turn ends unless asked again meanwhile: a table reloading its cells lets a
    // picture go and asks for it again in the same turn.
    RunLoop::main().post([this, alive = alive_, url, number = found->second.number] {
        if (!alive->load()) {
            return;
        }
        if (auto unwanted = fetches_.find(url); unwanted != fetches_.end() &&
                                                unwanted->second.number == number &&
                                                unwanted->second.waiters.empty()) {
            end(unwanted);
        }
    });
}

void WebImageLoader::finish(const std::string& url, std::uint64_t number, std::shared_ptr<Image> image) {
    auto found = fetches_.find(url);
    if (found == fetches_.end() || found->second.number != number) {
        return;
    }
    if (image) {
        keep(url, image);
    }
    const std::vector<std::uint64_t> waiters = std::move(found->second.waiters);
    end(found);
    for (std::uint64_t waiter : waiters) {
        if (auto done = waiting_.extract(waiter)) {
            done.mapped()(image);
        }
    }
}

void WebImageLoader::end(std::map<std::string, Fetch>::iterator fetch) {
    fetch->second.timeout->invalidate();
    const std::shared_ptr<Job>& job = fetch->second.job;
    if (!job || offered_->withdraw(*job)) {
        PhoneNetwork::shared().giveUp(fetch->second.passage);
    } else {
        job->dropped = true;
    }
    fetches_.erase(fetch);
}

void WebImageLoader::Offered::add(std::shared_ptr<Job> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

std::shared_ptr<WebImageLoader::Job> WebImageLoader::Offered::takeNewest() {
    std::lock_guard lock(mutex_);
    if (jobs_.empty()) {
        return nullptr;
    }
    std::shared_ptr<Job> taken = std::move(jobs_.back());
    jobs_.pop_back();
    return taken;
}

bool WebImageLoader::Offered::withdraw(const Job& job) {
    std::lock_guard lock(mutex_);
    return std::erase_if(jobs_, [&](const auto& offered) { return offered.get() == &job; }) > 0;
}

void WebImageLoader::Offered::makeNewest(const Job& job) {
    std::lock_guard lock(mutex_);
    auto found = std::ranges::find_if(jobs_, [&](const auto& offered) { return offered.get() == &job; });
    if (found != jobs_.end()) {
        std::rotate(found, found + 1, jobs_.end());
    }
}

// A picture larger than the whole budget is handed out but not kept.
void WebImageLoader::keep(const std::string& url, std::shared_ptr<Image> image) {
    if (auto old = memory_.find(url); old != memory_.end()) {
        forget(old);
    }
    const std::size_t bytes = bytesOf(*image);
    if (bytes > budgetBytes_) {
        return;
    }
    while (memoryBytes_ + bytes > budgetBytes_ && !uses_.empty()) {
        forget(memory_.find(uses_.back()));
    }
    uses_.push_front(url);
    memory_.emplace(url, Entry{std::move(image), uses_.begin()});
    memoryBytes_ += bytes;
}

void WebImageLoader::forget(std::unordered_map<std::string, Entry>::iterator found) {
    memoryBytes_ -= bytesOf(*found->second.image);
    uses_.erase(found->second.use);
    memory_.erase(found);
}

}  // namespace kit
