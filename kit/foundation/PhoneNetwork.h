#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace kit {

// The phone's own network, between the application and every server: each request (a command,
// an upload, a page, a picture) passes it when it starts and its answer passes it on the way
// back. Left alone it lets everything through. The simulator commands it: the answers of a kind
// kept until released, or no network at all.
class PhoneNetwork {
  public:
    // Run on the main run loop: the request's answer handed to whoever asked.
    using Answer = std::function<void()>;

    // What the network does with one request, decided when it starts.
    struct Passage {
        enum class Route { through, kept, refused };
        Route route = Route::through;
        std::string kind;
        // The process the request was started in.
        std::uint64_t process = 0;
        // Which of the kept passages this is, so a release can reach its answer still on its way.
        std::uint64_t serial = 0;

        bool refused() const { return route == Route::refused; }
    };

    // The kind that names every request.
    static constexpr const char* everyKind = "all";
    // What a request reports when the phone has no network, in the platform's words.
    static constexpr const char* offlineFailure = "The Internet connection appears to be offline.";

    static PhoneNetwork& shared();

    // On the main thread, when a request starts. `kind` (an opType, "upload", "page", "picture")
    // is asked only while the network is commanded, so a plain request pays nothing for it.
    Passage start(const std::function<std::string()>& kind);
    // Any thread, as a request that waited in a queue is about to leave the phone: false when the
    // network went off since it started, so it fails as a new one would and reaches no server.
    bool leaves(const Passage& passage);
    // On the main thread: a request given up before it left the phone. A hold that caught it
    // catches the next request of its kind instead.
    void giveUp(const Passage& passage);
    // Any thread: the answer goes to the main run loop as an arrival, or is kept.
    void answer(const Passage& passage, Answer answer);

    // The next request of the kind has its answer kept; "all" keeps every answer until released.
    void hold(const std::string& kind);
    // The kept answers of the kind ("all": every one) arrive in the order they came, those of
    // requests the hold caught whose answers are still on their way go through when they come,
    // and a hold of the kind not yet used ends. Returns how many were let go.
    std::size_t release(const std::string& kind);
    // Offline, every request fails at once and reaches no server.
    void setOnline(bool online);
    std::size_t keptCount() const;

    // The process is killed: what it kept goes, and answers still on their way to it are dropped.
    void dropKept();
    // A network that lets everything through, as at the start.
    void reset();

  private:
    PhoneNetwork() = default;
    bool commanded() const;
    bool keeps(const std::string& kind);

    mutable std::mutex mutex_;
    bool online_ = true;
    bool holdingAll_ = false;
    // How many of the next requests of each kind have their answers kept.
    std::map<std::string, std::size_t> holds_;
    std::deque<std::pair<std::string, Answer>> kept_;
    // The kind of each request the holds caught whose answer has not come yet, by serial.
    std::map<std::uint64_t, std::string> caught_;
    std::uint64_t nextSerial_ = 0;
    std::uint64_t process_ = 0;
};

}  // namespace kit
