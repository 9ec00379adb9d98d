#include "net/RequestLane.h"

RequestLane::RequestLane() : generation_(std::make_shared<std::uint64_t>(0)) {}

ReplyContext RequestLane::next() {
    ++*generation_;
    return ReplyContext::forCurrentUser().within(generation_);
}

void RequestLane::supersede() {
    ++*generation_;
}
