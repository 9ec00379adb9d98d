#pragma once

#include "ui/Draft.h"
#include "ui/TypedDrafts.h"

// An input bar that keeps the writings not sent yet as drafts (TypedDrafts): the chat's and the
// reply bar of the posts. It shows a draft whole: its text, what it answers, its pictures.
class DraftBar {
  public:
    struct Outgoing {
        TypedDrafts::Order order;
        Draft draft;
    };

    virtual ~DraftBar() = default;

    // The draft in the bar leaves it, whole, and the bar shows the next one.
    Outgoing send();
    // The user sent the bar emptied: the next draft comes in. False when none was waiting, the bar
    // then left as it is.
    bool takeNextDraft();
    // The draft sent as `order` failed: it comes back whole, as a draft of its own.
    void giveBack(TypedDrafts::Order order, Draft draft);
    // The bar's screen goes: every failed draft the bar holds leaves it; what is being typed stays.
    TypedDrafts::Drafts takeFailed();

  protected:
    virtual Draft shownDraft() const = 0;
    virtual void showDraft(const Draft& draft) = 0;
    // The draft just sent has left the bar, before the next one is shown.
    virtual void draftLeft() {}

  private:
    TypedDrafts drafts_;
};
