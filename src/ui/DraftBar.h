#pragma once

#include <string>

#include "ui/TypedDrafts.h"

// An input bar that keeps the texts not sent yet as drafts (TypedDrafts): the chat's and the
// reply bar of the posts.
class DraftBar {
  public:
    virtual ~DraftBar() = default;

    // The text sent as `order` failed: it comes back whole, as a draft of its own.
    void giveBack(TypedDrafts::Order order, const std::string& text);
    // The bar's screen goes: every failed text the bar holds leaves it; what is being typed stays.
    TypedDrafts::Texts takeFailed();

  protected:
    virtual std::string draftText() const = 0;
    virtual void showDraft(const std::string& text) = 0;

    TypedDrafts drafts_;
};
