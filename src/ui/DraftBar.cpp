#include "ui/DraftBar.h"

#include <utility>

void DraftBar::giveBack(TypedDrafts::Order order, const std::string& text) {
    showDraft(drafts_.failed(order, text, draftText()));
}

TypedDrafts::Texts DraftBar::takeFailed() {
    TypedDrafts::Left left = drafts_.leave(draftText());
    showDraft(left.bar);
    return std::move(left.failed);
}
