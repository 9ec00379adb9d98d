#include "ui/DraftBar.h"

#include <utility>

DraftBar::Outgoing DraftBar::send() {
    Draft written = shownDraft();
    TypedDrafts::Sent sent = drafts_.send();
    draftLeft();
    showDraft(sent.bar);
    return {sent.order, std::move(written)};
}

bool DraftBar::takeNextDraft() {
    const Draft next = drafts_.dropped();
    if (next.empty()) {
        // Nothing waits: the bar stays as the user left it, still answering whom they chose.
        return false;
    }
    showDraft(next);
    return true;
}

void DraftBar::giveBack(TypedDrafts::Order order, Draft draft) {
    showDraft(drafts_.failed(order, std::move(draft), shownDraft()));
}

TypedDrafts::Drafts DraftBar::takeFailed() {
    TypedDrafts::Left left = drafts_.leave(shownDraft());
    showDraft(left.bar);
    return std::move(left.failed);
}
