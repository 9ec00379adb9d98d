#include "kit/foundation/NotificationCenter.h"

#include <algorithm>

namespace kit {

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: objects that outlive main's statics still unregister in their destructors.
    static auto* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(const std::shared_ptr<void>& owner, std::string name, Callback callback,
                                     Value object) {
    // Registrations of destroyed owners are dropped here so the list does not grow for ever.
    removeWhere([](const Registration& entry) { return entry.owner.expired(); });
    registrations_.push_back(std::make_shared<Registration>(
        Registration{owner.get(), owner, std::move(name), std::move(object), std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* owner) {
    removeWhere([owner](const Registration& entry) { return entry.ownerAddress == owner; });
}

void NotificationCenter::removeObserver(const void* owner, std::string_view name) {
    removeWhere([owner, name](const Registration& entry) {
        return entry.ownerAddress == owner && entry.name == name;
    });
}

template <class Predicate>
void NotificationCenter::removeWhere(Predicate predicate) {
    std::erase_if(registrations_, [&](const std::shared_ptr<Registration>& entry) {
        if (!predicate(*entry)) {
            return false;
        }
        entry->removed = true;
        return true;
    });
}

void NotificationCenter::postNotificationName(std::string_view name, Value object, Value userInfo) {
    Notification notification{std::string(name), std::move(object), std::move(userInfo)};
    // A snapshot, because callbacks may change the registrations while we walk them.
    std::vector<std::shared_ptr<Registration>> receivers;
    std::copy_if(registrations_.begin(), registrations_.end(), std::back_inserter(receivers),
                 [&](const std::shared_ptr<Registration>& entry) {
                     return entry->name == name &&
                            (entry->object.isNil() || entry->object == notification.object);
                 });
    for (const auto& entry : receivers) {
        if (entry->removed) {
            continue;
        }
        // Held for the call so the owner cannot go away under its own callback.
        if (auto owner = entry->owner.lock()) {
            entry->callback(notification);
        }
    }
}

}  // namespace kit
