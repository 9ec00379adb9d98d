#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kit/foundation/Notification.h"
#include "kit/foundation/Value.h"

namespace kit {

// Named notifications delivered synchronously, in registration order. An observer is known by
// its owner, held weakly: once the owner is destroyed its callbacks are never called again.
// Observers may be added or removed from inside a callback; one added during a post is first
// called by the next post, one removed during a post is not called by it any more.
// Registrations are found by name and by owner: no add, removal or post walks all of them.
// Main thread only.
class NotificationCenter {
  public:
    using Callback = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // `object` nil receives the name whatever object is posted; otherwise only an equal object.
    void addObserver(const std::shared_ptr<void>& owner, std::string name, Callback callback,
                     Value object = {});
    // Every registration of the owner.
    void removeObserver(const void* owner);
    void removeObserver(const void* owner, std::string_view name);

    void postNotificationName(std::string_view name, Value object = {}, Value userInfo = {});

  private:
    struct Registration {
        const void* ownerAddress;
        std::weak_ptr<void> owner;
        std::string name;
        Value object;
        Callback callback;
        std::uint64_t serial = 0;
        bool removed = false;
    };
    using Entry = std::shared_ptr<Registration>;

    // Takes the registrations of the owner the predicate picks out of both indexes.
    template <class Predicate>
    void removeOwned(const void* owner, Predicate predicate);
    void forget(const Entry& entry);
    // Registrations of destroyed owners go once the count has doubled, so it stays bounded.
    void dropExpiredWhenGrown();

    // By name, in registration order.
    std::map<std::string, std::map<std::uint64_t, Entry>, std::less<>> byName_;
    std::unordered_map<const void*, std::vector<Entry>> byOwner_;
    std::uint64_t nextSerial_ = 0;
    std::size_t count_ = 0;
    static constexpr std::size_t firstSweep = 64;
    std::size_t sweepAt_ = firstSweep;
};

}  // namespace kit
