#pragma once

#include <string>

#include "ui/TypedDrafts.h"

// An input bar that keeps the texts not sent yet as drafts (TypedDrafts): the chat's and the
// reply bar of the posts.
class DraftBar {
  public:
    virtual ~DraftBar() = default;

    // The text sent as `order` failed: it comes back whole, as a draft of its own.
    virtual void giveBack(TypedDrafts::Order order, const std::string& text) = 0;
};
