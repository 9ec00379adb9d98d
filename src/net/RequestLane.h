#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "net/ReplyContext.h"

// A screen's road of reads of which only the newest counts: a reply page, a search, a share.
// Each request takes a ticket; a newer request, or supersede(), leaves the older tickets stale.
// Writes take no lane: their answers always count (ReplyContext::writeBy).
class RequestLane {
  public:
    RequestLane();

    // The context of a read starting now, asked by `owner` (anything ReplyContext::of takes): it
    // holds while the owner lives, no newer request of this lane starts, the lane lives and the
    // current user stays the one it was sent for.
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
