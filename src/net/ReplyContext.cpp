/*
 * Builds contexts step by step and decides whether a reply may still act. forStoredUser() notes
 * the user id and a save moment, and each later step returns a changed copy, leaving the context
 * it was called on as it was. The tests all sit in brokenBy(), which holds() and holdsFor() both
 * ask, so the two cannot disagree.
 */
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

ReplyContext ReplyContext::forStoredUser() {
    ReplyContext context;
    context.userId_ = storedUserId();
    context.sentAt_ = SaveOrder::next();
    return context;
}

ReplyContext ReplyContext::ownedBy(std::weak_ptr<const void> owner) const {
    ReplyContext context = *this;
    context.owner_ = std::move(owner);
    // An unset weak_ptr reads as expired too, so this flag tells a context that never had an owner
    // from one whose owner is gone.
    context.owned_ = true;
    return context;
}

ReplyContext ReplyContext::asWrite(std::string written) const {
    ReplyContext context = *this;
    context.write_ = true;
    context.written_ = std::move(written);
    return context;
}

ReplyContext ReplyContext::forNoUser() const {
    ReplyContext context = *this;
    context.userBound_ = false;
    return context;
}

ReplyContext ReplyContext::within(const std::shared_ptr<std::uint64_t>& generation) const {
    ReplyContext context = *this;
    context.lane_ = generation;
    // The number is copied while the counter is only watched: when the lane moves from 3 to 4, a
    // context holding 3 stops matching.
    context.generation_ = *generation;
    context.inLane_ = true;
    return context;
}

ReplyContext ReplyContext::covering(const std::shared_ptr<kit::LoadCover>& cover) const {
    ReplyContext context = *this;
    context.cover_ = cover;
    return context;
}

std::shared_ptr<const void> ReplyContext::holdCover() const {
    auto cover = cover_.lock();
    return cover ? cover->hold() : nullptr;
}

std::shared_ptr<const void> ReplyContext::keptAlive() const {
    return write_ ? owner_.lock() : nullptr;
}

bool ReplyContext::sameUser() const {
    // Two absent ids compare equal, so a request sent with no stored user passes until some user
    // is stored.
    return storedUserId() == userId_;
}

std::optional<std::string_view> ReplyContext::brokenBy() const {
    if (!write_ && owned_ && owner_.expired()) {
        return "what asked for it is gone";
    }
    if (inLane_) {
        auto lane = lane_.lock();
        // A failed lock means the lane was destroyed along with its counter, which ends its reads
        // just as a newer request does.
        if (!lane || *lane != generation_) {
            return "a newer request superseded it";
        }
    }
    if (userBound_ && !sameUser()) {
        return "it was sent for another user";
    }
    return std::nullopt;
}

SaveOrder::Answering ReplyContext::answering() const {
    return SaveOrder::Answering(write_ ? std::nullopt : std::optional<SaveOrder::Moment>(sentAt_));
}

bool ReplyContext::holds() const {
    return !brokenBy();
}

bool ReplyContext::holdsFor(std::string_view reply) const {
    std::optional<std::string_view> reason = brokenBy();
    if (!reason) {
        return true;
    }
    kit::Log::line("the reply to " + std::string(reply) + " is dropped: " + std::string(*reason));
    return false;
}
