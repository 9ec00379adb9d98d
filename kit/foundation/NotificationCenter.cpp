/*
 * Keeps each registration as one shared entry in two indexes: by name and serial for posting, by
 * owner address for removal. Posting first copies the matching entries and then calls them one by
 * one, checking just before each call that it was not removed and that its owner still lives.
 * Removal and the sweep of expired owners both go through forget, which updates the name index
 * while its caller updates the owner index.
 */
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
    dropExpiredWhenGrown();
    auto entry = std::make_shared<Registration>(Registration{
        owner.get(), owner, std::move(name), std::move(object), std::move(callback), nextSerial_++});
    byName_[entry->name].emplace(entry->serial, entry);
    byOwner_[entry->ownerAddress].push_back(entry);
    ++count_;
}

void NotificationCenter::removeObserver(const void* owner) {
    removeOwned(owner, [](const Registration&) { return true; });
}

void NotificationCenter::removeObserver(const void* owner, std::string_view name) {
    removeOwned(owner, [name](const Registration& entry) { return entry.name == name; });
}

template <class Predicate>
void NotificationCenter::removeOwned(const void* owner, Predicate predicate) {
    auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) {
        return;
    }
    std::erase_if(owned->second, [&](const Entry& entry) {
        if (!predicate(*entry)) {
            return false;
        }
        forget(entry);
        return true;
    });
    if (owned->second.empty()) {
        byOwner_.erase(owned);
    }
}

// Out of the name's index; the owner's index is the caller's to update.
void NotificationCenter::forget(const Entry& entry) {
    // A post under way may still have this entry in its snapshot; the flag keeps it from being
    // called there.
    entry->removed = true;
    auto named = byName_.find(entry->name);
    // An entry found through the owner index is still in the name index as well, so the lookup
    // needs no check for a miss.
    named->second.erase(entry->serial);
    if (named->second.empty()) {
        byName_.erase(named);
    }
    --count_;
}

void NotificationCenter::dropExpiredWhenGrown() {
    if (count_ < sweepAt_) {
        return;
    }
    for (auto owned = byOwner_.begin(); owned != byOwner_.end();) {
        std::erase_if(owned->second, [this](const Entry& entry) {
            if (!entry->owner.expired()) {
                return false;
            }
            forget(entry);
            return true;
        });
        // Erasing yields the next owner, so the walk goes on without touching the erased iterator.
        owned = owned->second.empty() ? byOwner_.erase(owned) : std::next(owned);
    }
    // With 100 registrations left the next sweep waits for 200; with 10 left it waits for 64.
    // Sweeps stay rare compared with the additions that lead to them.
    sweepAt_ = std::max(firstSweep, 2 * count_);
}

void NotificationCenter::postNotificationName(std::string_view name, Value object, Value userInfo) {
    auto named = byName_.find(name);
    if (named == byName_.end()) {
        return;
    }
    Notification notification{std::string(name), std::move(object), std::move(userInfo)};
    // A snapshot, because callbacks may change the registrations while we walk them.
    std::vector<Entry> receivers;
    for (const auto& [serial, entry] : named->second) {
        if (entry->object.isNil() || entry->object == notification.object) {
            receivers.push_back(entry);
        }
    }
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
