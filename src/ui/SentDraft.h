#pragma once

#include <memory>

#include "ui/DraftBar.h"
#include "ui/UnsentDrafts.h"

// A draft that left its bar for the server, until its answer: the server took it, or it comes back
// whole (UnsentDrafts). A logout before its answer, which ends the request unanswered, keeps it
// whole for its writer as a draft of the record it was written for, as a failure would be kept.
// Main thread only.
class SentDraft {
  public:
    // The draft in the bar leaves it.
    static std::shared_ptr<SentDraft> send(DraftBar& bar, const UnsentDrafts& drafts);

    const Draft& draft() const { return sent_.draft; }
    // The server took it.
    void taken() { answered_ = true; }
    // It was not taken: it comes back whole.
    void failed();
    // Every draft still on its way is kept for its writer: called at logout, before the requests
    // carrying them end.
    static void keepEveryUnanswered();

    SentDraft(DraftBar::Outgoing sent, UnsentDrafts drafts);

  private:
    DraftBar::Outgoing sent_;
    UnsentDrafts drafts_;
    bool answered_ = false;
};
