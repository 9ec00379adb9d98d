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

std::string TypedDrafts::dropped() {
    return takeOldest();
}

std::string TypedDrafts::failed(Order order, std::string text, const std::string& bar) {
    if (!bar.empty()) {
        waiting_[inBar_] = bar;
    }
    waiting_[order] = std::move(text);
    return takeOldest();
}

TypedDrafts::Left TypedDrafts::leave(const std::string& bar) {
    if (!bar.empty()) {
        waiting_[inBar_] = bar;
    }
    auto typed = waiting_.extract(typing);
    inBar_ = typing;
    return {std::exchange(waiting_, {}), typed ? std::move(typed.mapped()) : std::string()};
}

std::string TypedDrafts::takeOldest() {
    if (waiting_.empty()) {
        inBar_ = typing;
        return {};
    }
    auto oldest = waiting_.begin();
    inBar_ = oldest->first;
    std::string text = std::move(oldest->second);
    waiting_.erase(oldest);
    return text;
}
