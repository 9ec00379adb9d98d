/*
 * Keeps drafts whose sending failed in a map that lives as long as the process, keyed by user and
 * record, until a bar with the same key can take them. A failed draft goes straight back into its
 * own bar while that bar is alive and its screen has a parent controller. Otherwise it is merged
 * into the map and a notification carrying the key is posted. Opening a screen first empties the
 * key's entry into the new bar, then observes that notification so that later failures reach the
 * bar too.
 */
#include "ui/UnsentDrafts.h"

#include <map>
#include <utility>

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/ProcessMemory.h"
#include "store/ZQFileCenter.h"

namespace {

constexpr const char* draftKept = "UnsentDraftKept";

// By user and record: another user never sees them. Only in the process's memory: a kill forgets
// them.
std::map<std::string, TypedDrafts::Drafts>& kept() {
    static kit::ProcessLocal<std::map<std::string, TypedDrafts::Drafts>> drafts;
    return *drafts;
}

// A screen shows the stored user's records, and a write of theirs counts only while they are
// stored: the drafts of a screen are those of the user stored when it was opened.
std::string keyOf(const std::string& record) {
    // The newline keeps the two parts apart: user 1 with record 23 and user 12 with record 3 get
    // different keys. With no stored user the key starts with the newline.
    const auto user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    return (user ? user->userId.text() : std::string()) + "\n" + record;
}

bool stands(const std::weak_ptr<const kit::ViewController>& screen) {
    const auto shown = screen.lock();
    return shown && shown->parentViewController();
}

// The entry is moved out and erased before the bar is touched, so a nested call during giveBack
// finds nothing left to hand over twice.
void putBack(DraftBar& bar, const std::string& key) {
    auto draft = kept().find(key);
    if (draft == kept().end()) {
        return;
    }
    TypedDrafts::Drafts drafts = std::move(draft->second);
    kept().erase(draft);
    for (auto& [order, written] : drafts) {
        bar.giveBack(order, std::move(written));
    }
}

}  // namespace

UnsentDrafts::UnsentDrafts(const std::shared_ptr<DraftBar>& bar, const kit::ViewController& screen,
                           const std::string& record)
    : bar_(bar), screen_(screen.weak_from_this()), key_(keyOf(record)) {}

UnsentDrafts UnsentDrafts::showIn(const std::shared_ptr<DraftBar>& bar, const kit::ViewController& screen,
                                  const std::string& record) {
    UnsentDrafts drafts(bar, screen, record);
    putBack(*bar, drafts.key_);
    // The block holds the bar as a bare pointer, so it must not run once the bar is gone. The key
    // passed last matches the one keep() posts.
    kit::NotificationCenter::defaultCenter().addObserver(
        bar, draftKept,
        [taker = bar.get(), shown = drafts.screen_, key = drafts.key_](const kit::Notification&) {
            if (stands(shown)) {
                putBack(*taker, key);
            }
        },
        kit::Value(drafts.key_));
    return drafts;
}

void UnsentDrafts::giveBack(TypedDrafts::Order order, Draft draft) const {
    const auto bar = bar_.lock();
    if (bar && stands(screen_)) {
        bar->giveBack(order, std::move(draft));
        return;
    }
    keepAside(order, std::move(draft));
}

void UnsentDrafts::keepAside(TypedDrafts::Order order, Draft draft) const {
    TypedDrafts::Drafts left;
    left.emplace(order, std::move(draft));
    keep(std::move(left));
}

void UnsentDrafts::screenLeft() const {
    if (const auto bar = bar_.lock()) {
        keep(bar->takeFailed());
    }
}

void UnsentDrafts::keep(TypedDrafts::Drafts drafts) const {
    if (drafts.empty()) {
        return;
    }
    // Merging adds to what earlier failures left under this key instead of replacing it. The post
    // comes after the merge because the observers read the map.
    kept()[key_].merge(drafts);
    kit::NotificationCenter::defaultCenter().postNotificationName(draftKept, kit::Value(key_));
}
