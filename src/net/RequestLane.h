#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "net/ReplyContext.h"

// A screen's road of requests of which only the newest counts: a reply page, a search, a share.
// Each request takes a ticket; a newer request, or supersede(), leaves the older tickets stale.
class RequestLane {
  public:
    RequestLane();

    // The context of a request starting now: it holds while no newer request of this lane starts,
    // the lane lives and the current user stays the one it was sent for.
    ReplyContext next();
    // The same, asked by `owner` (anything ReplyContext::of takes): it holds only while it lives.
    template <class Owner>
    ReplyContext next(Owner&& owner) {
        return ReplyContext::of(std::forward<Owner>(owner)).within(advance());
    }
    // Replies of the requests in flight change nothing any more (a field cleared, an order changed).
    void supersede();

  private:
    const std::shared_ptr<std::uint64_t>& advance();

    std::shared_ptr<std::uint64_t> generation_;
};
