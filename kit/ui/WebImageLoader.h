#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/foundation/PendingWork.h"
#include "kit/foundation/PhoneNetwork.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"
#include "kit/foundation/WorkerPool.h"
#include "kit/ui/Image.h"

namespace kit {

// Pictures by URL. A miss is fetched over HTTP(S) and decoded (JPEG only) by a small pool of
// workers; the decoded pictures are kept in memory up to a byte budget, the least recently used
// going first. The callback always runs on the main run loop: at once for a picture in memory, in a
// later turn after a fetch. A failure, a worker that could not be started included, gives nullptr,
// and so does a fetch unanswered when its time-out on the run loop's clock fires (its late answer
// is dropped). Loads of a URL already on its way wait for that one fetch.
// The fetches asked in a turn of the run loop are offered to the workers when the turn ends, and a
// worker takes the newest asked first: a list flung past its rows asks for them and lets them go
// within the turn, and the rows where it stops are served first. A fetch no load waits for any
// more when the turn ends is dropped before a worker takes it, or given up on its way.
class WebImageLoader {
  public:
    using Completion = std::function<void(std::shared_ptr<Image>)>;

    // One load's wait for its picture. Cancelled, its completion is never called; nothing once
    // the load has answered or the loader is gone. Main run loop only.
    class Ticket {
      public:
        void cancel();

      private:
        friend class WebImageLoader;
        std::weak_ptr<WebImageLoader*> loader_;
        std::string url_;
        std::uint64_t waiter_ = 0;
    };

    static constexpr std::size_t defaultWorkers = 4;
    static constexpr double timeoutSeconds = 60;
    static constexpr std::size_t defaultBudgetBytes = 64 * 1024 * 1024;

    static WebImageLoader& shared();

    explicit WebImageLoader(std::size_t workers = defaultWorkers,
                            std::size_t budgetBytes = defaultBudgetBytes,
                            WorkerPool::ThreadStarter startThread = {});
    ~WebImageLoader();
    WebImageLoader(const WebImageLoader&) = delete;
    WebImageLoader& operator=(const WebImageLoader&) = delete;

    // Call on the main run loop.
    Ticket load(const std::string& url, Completion done);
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

    // A fetch offered to the workers, shared with the one that takes it.
    struct Job {
        std::string url;
        std::uint64_t number = 0;
        PhoneNetwork::Passage passage;
        std::atomic<bool> dropped{false};
        PendingWork::Ticket counted;
    };

    // The jobs offered and not yet taken, the newest asked last.
    class Offered {
      public:
        void add(std::shared_ptr<Job> job);
        std::shared_ptr<Job> takeNewest();
        // False when a worker has taken it already.
        bool withdraw(const Job& job);
        void makeNewest(const Job& job);

      private:
        std::mutex mutex_;
        std::vector<std::shared_ptr<Job>> jobs_;
    };

    // One fetch of a URL and the loads waiting for it.
    struct Fetch {
        std::uint64_t number = 0;
        std::vector<std::uint64_t> waiters;
        std::shared_ptr<Timer> timeout;
        // Started when asked, so the network meets requests in the order they were asked.
        PhoneNetwork::Passage passage;
        // Once offered.
        std::shared_ptr<Job> job;
    };

    void ask(const std::string& url, Fetch& asked);
    void askAgain(const std::string& url, const Fetch& asked);
    void offer();
    void startJob(const std::string& url, Fetch& fetch);
    // Runs on a worker.
    void run(Job& job);
    RunLoop::Task delivery(const std::string& url, std::uint64_t number, std::shared_ptr<Image> image);
    void cancel(const std::string& url, std::uint64_t waiter);
    // The answer of that fetch of the URL; nothing when the fetch has ended already.
    void finish(const std::string& url, std::uint64_t number, std::shared_ptr<Image> image);
    // The fetch ends, its job dropped, whoever waited.
    void end(std::map<std::string, Fetch>::iterator fetch);
    void keep(const std::string& url, std::shared_ptr<Image> image);
    void forget(std::unordered_map<std::string, Entry>::iterator found);

    const std::size_t budgetBytes_;
    // Most recently used first.
    std::list<std::string> uses_;
    std::unordered_map<std::string, Entry> memory_;
    std::size_t memoryBytes_ = 0;
    std::map<std::string, Fetch> fetches_;
    std::uint64_t fetchesStarted_ = 0;
    // The completion of every load still waiting, by waiter: a load cancelled while others are
    // answered is not.
    std::unordered_map<std::uint64_t, Completion> waiting_;
    std::uint64_t waitersMade_ = 0;
    // Asked in this turn, not yet offered: the newest last.
    std::vector<std::string> asked_;
    std::shared_ptr<Offered> offered_ = std::make_shared<Offered>();
    // What tickets reach the loader by; gone with it.
    std::shared_ptr<WebImageLoader*> self_;
    // Lets a fetch on its way give up when the loader goes; the loader's turns on the main run
    // loop check that the loader is still there.
    std::shared_ptr<std::atomic<bool>> alive_;
    WorkerPool pool_;
};

}  // namespace kit
