#pragma once

#include <cstdint>
#include <map>

#include "ui/Draft.h"

// The writings of an input bar (a chat's, a reply bar) that are not sent yet: the one in the bar
// and those waiting behind it. A writing that fails comes back as a draft of its own, whole, in the
// order the drafts were written, ahead of what was being typed, so each goes out again as it was
// and none is glued to another. The bar shows the oldest; each send brings in the next.
class TypedDrafts {
  public:
    // The place of a draft in the order written, one order for every bar: a draft sent from one
    // screen may come back in the bar of another.
    using Order = std::uint64_t;
    // Failed drafts by their place in the order written.
    using Drafts = std::map<Order, Draft>;

    struct Sent {
        Order order;
        // What the bar shows after the send.
        Draft bar;
    };

    struct Left {
        Drafts failed;
        // What the bar shows after: what was being typed.
        Draft bar;
    };

    // The bar's draft leaves.
    Sent send();
    // The user emptied the bar and sent nothing: what the bar shows now, the next draft if any.
    Draft dropped();
    // The draft sent as `order` failed while the bar shows `bar`: what the bar shows now.
    Draft failed(Order order, Draft draft, Draft bar);
    // The bar's screen goes while the bar shows `bar`: every failed draft leaves it, the one in the
    // bar as it reads now and those waiting behind it.
    Left leave(Draft bar);

  private:
    // What is being typed comes after every draft written before it.
    static constexpr Order typing = UINT64_MAX;

    // What the bar shows goes back among the waiting, unless nothing is written in it.
    void putBackShown(Draft bar);
    // The bar takes the oldest draft waiting.
    Draft takeOldest();

    // The order of the draft in the bar; `typing` for a new one.
    Order inBar_ = typing;
    Drafts waiting_;
};
