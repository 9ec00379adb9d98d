/*
 * Lists the drafts sent and not yet answered, so that a logout can set them aside. The list holds
 * them weakly: a draft lives only as long as its sender keeps the returned pointer.
 */
#include "ui/SentDraft.h"

#include <utility>
#include <vector>

#include "kit/foundation/ProcessMemory.h"

namespace {

// The drafts sent, while something still holds them; a kill forgets them with their requests.
std::vector<std::weak_ptr<SentDraft>>& onTheirWay() {
    static kit::ProcessLocal<std::vector<std::weak_ptr<SentDraft>>> sent;
    return *sent;
}

}  // namespace

SentDraft::SentDraft(DraftBar::Outgoing sent, UnsentDrafts drafts)
    : sent_(std::move(sent)), drafts_(std::move(drafts)) {}

std::shared_ptr<SentDraft> SentDraft::send(DraftBar& bar, const UnsentDrafts& drafts) {
    auto sent = std::make_shared<SentDraft>(bar.send(), drafts);
    // Each send sweeps out drafts already released, which keeps the list short.
    std::erase_if(onTheirWay(), [](const std::weak_ptr<SentDraft>& held) { return held.expired(); });
    onTheirWay().push_back(sent);
    return sent;
}

void SentDraft::failed() {
    answered_ = true;
    drafts_.giveBack(sent_.order, sent_.draft);
}

void SentDraft::keepEveryUnanswered() {
    // The list is emptied before the walk, so nothing done while keeping a draft can disturb the
    // loop.
    for (const auto& held : std::exchange(onTheirWay(), {})) {
        const auto sent = held.lock();
        if (sent && !sent->answered_) {
            sent->answered_ = true;
            sent->drafts_.keepAside(sent->sent_.order, sent->sent_.draft);
        }
    }
}
