#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What a request was sent for. Its reply acts, on the records it names by id, only while this still
// holds: the stored user is still the one it was sent for and, for a request of a lane, no newer
// request of that lane has started. A reply whose context is gone changes nothing shown or stored.
class ReplyContext {
  public:
    // Sent for the user stored now (none when nobody is logged in).
    static ReplyContext forCurrentUser();

    // The same context, tied also to generation `*generation` of a lane (see RequestLane).
    ReplyContext within(const std::shared_ptr<std::uint64_t>& generation) const;

    // The user the request was sent for: the stored id's text, or nothing when no user was stored.
    const std::optional<std::string>& userId() const { return userId_; }
    // True while the stored user is the one the request was sent for.
    bool sameUser() const;
    // True while the user and the lane's generation both still hold.
    bool holds() const;
    // holds(), logging why the reply named `reply` is dropped when it does not.
    bool holdsFor(std::string_view reply) const;

  private:
    std::optional<std::string> userId_;
    std::weak_ptr<std::uint64_t> lane_;
    std::uint64_t generation_ = 0;
    bool inLane_ = false;
};
