/*
 * Counts a shared number up; contexts that copied an earlier value become stale.
 */
#include "net/RequestLane.h"

RequestLane::RequestLane() : generation_(std::make_shared<std::uint64_t>(0)) {}

const std::shared_ptr<std::uint64_t>& RequestLane::advance() {
    ++*generation_;
    return generation_;
}

void RequestLane::supersede() {
    ++*generation_;
}
