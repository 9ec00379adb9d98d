/*
 * Holds unsent replies by user and record, then by order, and moves them into an input bar.
 * Keeping one stores it first and then posts a notification naming the record, so a bar that hears
 * it finds the draft there.
 */
#include "posts/ReplyDrafts.h"

#include <map>
#include <utility>

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/ProcessMemory.h"
#include "posts/ZQPostUser.h"

namespace {

constexpr const char* draftKept = "ReplyDraftKept";

using Drafts = std::map<TypedDrafts::Order, std::string>;

// By user and record: another user never sees them. Only in the process's memory: a kill forgets
// them.
std::map<std::string, Drafts>& kept() {
    static kit::ProcessLocal<std::map<std::string, Drafts>> drafts;
    return *drafts;
}

std::string keyOf(const std::string& record) {
    // Built afresh at each call, so after a change of user the same record leads to another entry.
    return ZQPostUser::load()->userId.text() + "\n" + record;
}

void putBack(ZQInPutView& bar, const std::string& record) {
    auto draft = kept().find(keyOf(record));
    if (draft == kept().end()) {
        return;
    }
    // Taken out of the map before the bar gets them: each draft is given back once, and one kept
    // meanwhile starts a new entry instead of changing the map being walked.
    const Drafts drafts = std::move(draft->second);
    kept().erase(draft);
    for (const auto& [order, text] : drafts) {
        bar.giveBack(order, text);
    }
}

}  // namespace

void ReplyDrafts::keep(const std::string& record, TypedDrafts::Order order, const std::string& text) {
    kept()[keyOf(record)][order] = text;
    kit::NotificationCenter::defaultCenter().postNotificationName(draftKept, kit::Value(record));
}

void ReplyDrafts::showIn(ZQInPutView& bar, const kit::ViewController& screen, const std::string& record) {
    putBack(bar, record);
    kit::NotificationCenter::defaultCenter().addObserver(
        bar.shared_from_this(), draftKept,
        [&bar, shown = screen.weak_from_this(), record](const kit::Notification&) {
            auto standing = shown.lock();
            if (standing && standing->parentViewController()) {
                putBack(bar, record);
            }
        },
        kit::Value(record));
}
