#include "kit/ui/WebImageLoader.h"

#include <mutex>

#include <curl/curl.h>

#include "kit/foundation/Log.h"
#include "kit/foundation/PendingWork.h"
#include "kit/foundation/PhoneNetwork.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/foundation/RunLoop.h"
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

int giveUpWhenGone(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Download*>(target)->alive->load() ? 0 : 1;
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
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, giveUpWhenGone);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &download);
    CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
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
      alive_(std::make_shared<std::atomic<bool>>(true)),
      pool_(workers, std::move(startThread)) {
    // Made first, so the run loop outlives the loader at exit.
    RunLoop::main();
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebImageLoader::~WebImageLoader() {
    alive_->store(false);
    for (auto& [url, waiting] : fetches_) {
        waiting.timeout->invalidate();
    }
}

void WebImageLoader::load(const std::string& url, Completion done) {
    if (auto image = cachedImage(url)) {
        done(image);
        return;
    }
    Fetch& waiting = fetches_[url];
    waiting.waiters.push_back(std::move(done));
    if (waiting.waiters.size() == 1) {
        startFetch(url, waiting);
    }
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

void WebImageLoader::startFetch(const std::string& url, Fetch& started) {
    const std::uint64_t number = started.number = ++fetchesStarted_;
    // The transfer's own time-out runs on the worker's real time; the application waits by its clock.
    started.timeout = Timer::scheduled(timeoutSeconds, false, [this, url, number](Timer&) {
        Log::line("WebImageLoader: no answer in time for " + url);
        finish(url, number, nullptr);
    });
    std::shared_ptr<std::atomic<bool>> alive = alive_;
    auto delivery = [this, url, number, alive](std::shared_ptr<Image> image) {
        return [this, url, number, alive, image] {
            if (alive->load()) {
                finish(url, number, image);
            }
        };
    };
    const PhoneNetwork::Passage passage = PhoneNetwork::shared().start([] { return "picture"; });
    if (passage.refused()) {
        RunLoop::main().post(delivery(nullptr));
        return;
    }
    // Counted until its answer is posted; a job the pool drops ends its count with it.
    auto counted = std::make_shared<PendingWork::Ticket>(PendingWork::begin());
    const bool queued = pool_.submit([url, alive, counted, passage, delivery] {
        Download download;
        download.alive = alive.get();
        std::shared_ptr<Image> image;
        if (!url.empty() && fetch(url, download)) {
            image = JpegCodec::decode(download.bytes);
        }
        PhoneNetwork::shared().answer(passage, delivery(image));
    });
    if (!queued) {
        Log::line("WebImageLoader: no worker to fetch " + url);
        RunLoop::main().post(delivery(nullptr));
    }
}

void WebImageLoader::finish(const std::string& url, std::uint64_t number, std::shared_ptr<Image> image) {
    auto found = fetches_.find(url);
    if (found == fetches_.end() || found->second.number != number) {
        return;
    }
    if (image) {
        keep(url, image);
    }
    found->second.timeout->invalidate();
    auto waiters = std::move(found->second.waiters);
    fetches_.erase(found);
    for (auto& done : waiters) {
        done(image);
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
