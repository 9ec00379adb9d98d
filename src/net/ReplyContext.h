#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What a request was sent for. Its reply acts, on the records it names by id, only while this still
// holds: the object that asked (its owner) still lives, the stored user is still the one it was sent
// for and, for a request of a lane, no newer request of that lane has started. The request layer
// checks it before any delegate or block runs; a reply whose context is gone changes nothing.
class ReplyContext {
  public:
    // Sent for the user stored now (none when nobody is logged in), by no particular owner.
    static ReplyContext forCurrentUser();

    // Sent for the user stored now by `owner`: a screen, or an object that outlives it where the
    // answer must still act after the user left. An owner already gone makes a context that never
    // holds.
    template <class Owner>
    static ReplyContext of(const std::weak_ptr<Owner>& owner) {
        return forCurrentUser().ownedBy(std::weak_ptr<const void>(owner));
    }
    template <class Owner>
    static ReplyContext of(const std::shared_ptr<Owner>& owner) {
        return of(std::weak_ptr<Owner>(owner));
    }
    // An owner held by a shared_ptr that knows itself (a kit::ViewController, any
    // enable_shared_from_this).
    template <class Owner>
    requires requires(Owner& owner) { owner.weak_from_this(); }
    static ReplyContext of(Owner& owner) { return of(owner.weak_from_this()); }

    // The same context, tied also to generation `*generation` of a lane (see RequestLane).
    ReplyContext within(const std::shared_ptr<std::uint64_t>& generation) const;

    // The user the request was sent for: the stored id's text, or nothing when no user was stored.
    const std::optional<std::string>& userId() const { return userId_; }
    // True while the stored user is the one the request was sent for.
    bool sameUser() const;
    // True while the owner, the user and the lane's generation all still hold.
    bool holds() const;
    // holds(), logging why the reply named `reply` is dropped when it does not.
    bool holdsFor(std::string_view reply) const;

  private:
    ReplyContext ownedBy(std::weak_ptr<const void> owner) const;
    // Why the context no longer holds, or nothing while it does.
    std::optional<std::string_view> brokenBy() const;

    std::optional<std::string> userId_;
    std::weak_ptr<const void> owner_;
    bool owned_ = false;
    std::weak_ptr<std::uint64_t> lane_;
    std::uint64_t generation_ = 0;
    bool inLane_ = false;
};
