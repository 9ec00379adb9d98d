#include "ui/TypedDrafts.h"

#include <utility>

#include "kit/foundation/ProcessMemory.h"

namespace {

// Counted across bars, so that drafts of two screens of one record never take the same place. A
// kill forgets it with the drafts it ordered.
TypedDrafts::Order& nextWritten() {
    static kit::ProcessLocal<TypedDrafts::Order> next;
    return *next;
}

}  // namespace

TypedDrafts::Sent TypedDrafts::send() {
    // A draft sent again keeps its place in the order written.
    const Order order = inBar_ == typing ? nextWritten()++ : inBar_;
    return {order, takeOldest()};
}

Draft TypedDrafts::dropped() {
    return takeOldest();
}

Draft TypedDrafts::failed(Order order, Draft draft, Draft bar) {
    putBackShown(std::move(bar));
    waiting_[order] = std::move(draft);
    return takeOldest();
}

TypedDrafts::Left TypedDrafts::leave(Draft bar) {
    putBackShown(std::move(bar));
    auto typed = waiting_.extract(typing);
    inBar_ = typing;
    return {std::exchange(waiting_, {}), typed ? std::move(typed.mapped()) : Draft()};
}

void TypedDrafts::putBackShown(Draft bar) {
    if (!bar.empty()) {
        waiting_[inBar_] = std::move(bar);
    }
}

Draft TypedDrafts::takeOldest() {
    if (waiting_.empty()) {
        inBar_ = typing;
        return {};
    }
    auto oldest = waiting_.begin();
    inBar_ = oldest->first;
    Draft draft = std::move(oldest->second);
    waiting_.erase(oldest);
    return draft;
}
