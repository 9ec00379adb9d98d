#include "kit/ui/WebImageLoader.h"

#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "kit/foundation/Log.h"
#include "kit/foundation/PendingWork.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/JpegCodec.h"

namespace kit {

namespace {

// A picture larger than this is not a picture we show.
constexpr std::size_t maxPictureBytes = 16 * 1024 * 1024;
constexpr long transferTimeoutSeconds = 60;

struct Download {
    std::vector<std::uint8_t> bytes;
    bool tooLarge = false;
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

// Runs on the fetching thread: bytes of a successful HTTP answer, or nothing.
bool fetch(const std::string& url, Download& download) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        return false;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, transferTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) {
        Log::line(std::string("WebImageLoader: fetch failed: ") +
                  (download.tooLarge ? "picture too large" : curl_easy_strerror(result)));
        return false;
    }
    return true;
}

}  // namespace

WebImageLoader& WebImageLoader::shared() {
    static WebImageLoader loader;
    return loader;
}

void WebImageLoader::load(const std::string& url, Completion done) {
    if (auto image = cachedImage(url)) {
        done(image);
        return;
    }
    auto& waiters = waiting_[url];
    waiters.push_back(std::move(done));
    if (waiters.size() == 1) {
        startFetch(url);
    }
}

std::shared_ptr<Image> WebImageLoader::cachedImage(const std::string& url) const {
    auto found = memory_.find(url);
    return found == memory_.end() ? nullptr : found->second;
}

void WebImageLoader::clearMemory() {
    memory_.clear();
}

void WebImageLoader::startFetch(const std::string& url) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::thread([url, counted = PendingWork::begin()] {
        Download download;
        std::shared_ptr<Image> image;
        if (!url.empty() && fetch(url, download)) {
            image = JpegCodec::decode(download.bytes);
        }
        RunLoop::main().post([url, image] { WebImageLoader::shared().finish(url, image); });
    }).detach();
}

void WebImageLoader::finish(const std::string& url, std::shared_ptr<Image> image) {
    if (image) {
        memory_[url] = image;
    }
    auto found = waiting_.find(url);
    if (found == waiting_.end()) {
        return;
    }
    auto waiters = std::move(found->second);
    waiting_.erase(found);
    for (auto& done : waiters) {
        done(image);
    }
}

}  // namespace kit
