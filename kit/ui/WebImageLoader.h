#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/foundation/Timer.h"
#include "kit/foundation/WorkerPool.h"
#include "kit/ui/Image.h"

namespace kit {

// Pictures by URL. A miss is fetched over HTTP(S) and decoded (JPEG only) by a small pool of
// workers taking the addresses in turn; the decoded pictures are kept in memory up to a byte
// budget, the least recently used going first. The callback always runs on the main run loop:
// at once for a picture in memory, in a later turn after a fetch. A failure, a worker that could
// not be started included, gives nullptr, and so does a fetch unanswered when its time-out on the
// run loop's clock fires (its late answer is dropped). Loads of a URL already on its way wait for
// that one fetch.
class WebImageLoader {
  public:
    using Completion = std::function<void(std::shared_ptr<Image>)>;

    static constexpr std::size_t defaultWorkers = 4;
    static constexpr double timeoutSeconds = 60;
    static constexpr std::size_t defaultBudgetBytes = 64 * 1024 * 1024;

    static WebImageLoader& shared();

    explicit WebImageLoader(std::size_t workers = defaultWorkers,
                            std::size_t budgetBytes = defaultBudgetBytes,
                            WorkerPool::ThreadStarter startThread = {});
    ~WebImageLoader();

    // Call on the main run loop.
    void load(const std::string& url, Completion done);
    // The picture in memory (counts as a use), or nullptr.
    std::shared_ptr<Image> cachedImage(const std::string& url);
    void clearMemory();
    // Bytes of the decoded pictures held.
    std::size_t memoryBytes() const { return memoryBytes_; }
    std::size_t workerCount() const { return pool_.workerCount(); }

  private:
    struct Entry {
        std::shared_ptr<Image> image;
        std::list<std::string>::iterator use;
    };

    // One fetch of a URL and the loads waiting for it.
    struct Fetch {
        std::uint64_t number = 0;
        std::vector<Completion> waiters;
        std::shared_ptr<Timer> timeout;
    };

    void startFetch(const std::string& url, Fetch& started);
    // The answer of that fetch of the URL; nothing when the fetch has ended already.
    void finish(const std::string& url, std::uint64_t number, std::shared_ptr<Image> image);
    void keep(const std::string& url, std::shared_ptr<Image> image);
    void forget(std::unordered_map<std::string, Entry>::iterator found);

    const std::size_t budgetBytes_;
    // Most recently used first.
    std::list<std::string> uses_;
    std::unordered_map<std::string, Entry> memory_;
    std::size_t memoryBytes_ = 0;
    std::map<std::string, Fetch> fetches_;
    std::uint64_t fetchesStarted_ = 0;
    // Lets a fetch on its way give up when the loader goes; the loader's turns on the main run
    // loop check that the loader is still there.
    std::shared_ptr<std::atomic<bool>> alive_;
    WorkerPool pool_;
};

}  // namespace kit
