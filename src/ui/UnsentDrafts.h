#pragma once

#include <memory>
#include <string>

#include "kit/ui/ViewController.h"
#include "ui/Draft.h"
#include "ui/DraftBar.h"
#include "ui/TypedDrafts.h"

// The drafts of one bar that the server did not take, each whole: its text, what it answers, its
// pictures. While the bar's screen stands in its stack they come back into that bar; once it is
// left, each is kept whole, as a draft of its own, for
// the bar of a screen of the same record (a post, a floor, a conversation): the one open now,
// else the next one opened, for the same user only, in the order written and before what that
// bar holds. A screen that leaves its stack, however it goes, hands over the failed drafts its bar
// still holds the same way.
class UnsentDrafts {
  public:
    // `bar`, on `screen`, takes what is kept for `record` now, and whatever is kept later while the
    // screen stands in its stack (a screen left but kept for its own write's answer takes nothing).
    // The drafts are the stored user's.
    static UnsentDrafts showIn(const std::shared_ptr<DraftBar>& bar, const kit::ViewController& screen,
                               const std::string& record);

    // The draft sent as `order` from this bar failed.
    void giveBack(TypedDrafts::Order order, Draft draft) const;
    // The draft sent as `order` never had its answer (its writer logged out): it waits, whole, for
    // the next bar of the record its writer opens.
    void keepAside(TypedDrafts::Order order, Draft draft) const;
    // The bar's screen has left its stack: the failed drafts its bar still holds are kept.
    void screenLeft() const;

  private:
    UnsentDrafts(const std::shared_ptr<DraftBar>& bar, const kit::ViewController& screen,
                 const std::string& record);
    void keep(TypedDrafts::Drafts drafts) const;

    std::weak_ptr<DraftBar> bar_;
    std::weak_ptr<const kit::ViewController> screen_;
    // The user and the record.
    std::string key_;
};
