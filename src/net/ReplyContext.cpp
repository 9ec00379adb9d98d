#include "net/ReplyContext.h"

#include "kit/foundation/Log.h"
#include "store/ZQFileCenter.h"

namespace {

std::optional<std::string> storedUserId() {
    kit::Value id = ZQFileCenter::sharedFileCenter().currentUserId();
    if (id.isNil()) {
        return std::nullopt;
    }
    return id.text();
}

}  // namespace

ReplyContext ReplyContext::forCurrentUser() {
    ReplyContext context;
    context.userId_ = storedUserId();
    return context;
}

ReplyContext ReplyContext::within(const std::shared_ptr<std::uint64_t>& generation) const {
    ReplyContext context = *this;
    context.lane_ = generation;
    context.generation_ = *generation;
    context.inLane_ = true;
    return context;
}

bool ReplyContext::sameUser() const {
    return storedUserId() == userId_;
}

bool ReplyContext::holds() const {
    if (inLane_) {
        auto lane = lane_.lock();
        if (!lane || *lane != generation_) {
            return false;
        }
    }
    return sameUser();
}

bool ReplyContext::holdsFor(std::string_view reply) const {
    if (holds()) {
        return true;
    }
    kit::Log::line("the reply to " + std::string(reply) + " is dropped: " +
                   (sameUser() ? "a newer request superseded it" : "it was sent for another user"));
    return false;
}
