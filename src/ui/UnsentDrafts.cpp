#include "ui/UnsentDrafts.h"

#include <map>
#include <utility>

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/ProcessMemory.h"
#include "store/ZQFileCenter.h"

namespace {

constexpr const char* draftKept = "UnsentDraftKept";

using Drafts = std::map<TypedDrafts::Order, std::string>;

// By user and record: another user never sees them. Only in the process's memory: a kill forgets
// them.
std::map<std::string, Drafts>& kept() {
    static kit::ProcessLocal<std::map<std::string, Drafts>> drafts;
    return *drafts;
}

// A failed write is dropped once its user is no longer the stored one, so the stored user is the
// one the text was written by.
std::string keyOf(const std::string& record) {
    const auto user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    return (user ? user->userId.text() : std::string()) + "\n" + record;
}

bool stands(const std::weak_ptr<const kit::ViewController>& screen) {
    const auto shown = screen.lock();
    return shown && shown->parentViewController();
}

void putBack(DraftBar& bar, const std::string& record) {
    auto draft = kept().find(keyOf(record));
    if (draft == kept().end()) {
        return;
    }
    const Drafts drafts = std::move(draft->second);
    kept().erase(draft);
    for (const auto& [order, text] : drafts) {
        bar.giveBack(order, text);
    }
}

}  // namespace

UnsentDrafts::UnsentDrafts(const std::shared_ptr<DraftBar>& bar, const kit::ViewController& screen,
                           std::string record)
    : bar_(bar), screen_(screen.weak_from_this()), record_(std::move(record)) {}

UnsentDrafts UnsentDrafts::showIn(const std::shared_ptr<DraftBar>& bar, const kit::ViewController& screen,
                                  std::string record) {
    UnsentDrafts drafts(bar, screen, std::move(record));
    putBack(*bar, drafts.record_);
    kit::NotificationCenter::defaultCenter().addObserver(
        bar, draftKept,
        [taker = bar.get(), shown = drafts.screen_, record = drafts.record_](const kit::Notification&) {
            if (stands(shown)) {
                putBack(*taker, record);
            }
        },
        kit::Value(drafts.record_));
    return drafts;
}

void UnsentDrafts::giveBack(TypedDrafts::Order order, const std::string& text) const {
    const auto bar = bar_.lock();
    if (bar && stands(screen_)) {
        bar->giveBack(order, text);
        return;
    }
    kept()[keyOf(record_)][order] = text;
    kit::NotificationCenter::defaultCenter().postNotificationName(draftKept, kit::Value(record_));
}
