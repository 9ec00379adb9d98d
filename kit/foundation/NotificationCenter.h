#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Notification.h"
#include "kit/foundation/Value.h"

namespace kit {

// Named notifications delivered synchronously, in registration order. An observer is known by
// its owner, held weakly: once the owner is destroyed its callbacks are never called again.
// Observers may be added or removed from inside a callback; one added during a post is first
// called by the next post, one removed during a post is not called by it any more.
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
        bool removed = false;
    };

    template <class Predicate>
    void removeWhere(Predicate predicate);

    std::vector<std::shared_ptr<Registration>> registrations_;
};

}  // namespace kit
