#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/LoadCover.h"
#include "store/SaveOrder.h"

// What a request was sent for, and whether it is a read or a write.
//
// A read (a list, a page, a record to show) only refreshes what its owner shows: its reply acts
// only while the owner still lives, the stored user is still the one it was sent for and, for a
// request of a lane, no newer request of that lane has started.
//
// A write (a password, a profile field, a post, a reply, a follow, a chat text...) changed the
// server once it is answered, so its answer always counts for the user it was sent for: the
// request keeps its owner (and its delegate) alive until the answer has been handled, no lane can
// supersede it, its sender cannot cancel it, and only a change of user (logout) ends it, unless it
// belongs to no user (a password reset is the phone number's). A write names the record it writes:
// a second write of the same is not sent while the first is in flight (see PendingWrites). Writes
// that each make a new record (two chat texts, two replies) say so with `sideBySide`.
//
// The request layer checks the context before any delegate or block runs; a reply whose context
// is gone changes nothing.
class ReplyContext {
  public:
    // A read for the user stored now by `owner`: a screen, or anything held by a shared_ptr. An
    // owner already gone makes a context that never holds.
    template <class Owner>
    static ReplyContext of(const std::weak_ptr<Owner>& owner) {
        return forStoredUser().ownedBy(std::weak_ptr<const void>(owner));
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

    // The record of a write that makes a new record each time, so writes of it go side by side.
    static constexpr std::string_view sideBySide = "";

    // A write by `owner` for the user stored now, of the field or record named `written`
    // (`sideBySide` for one that makes a new record).
    template <class Owner>
    static ReplyContext writeBy(const std::weak_ptr<Owner>& owner, std::string_view written) {
        return of(owner).asWrite(std::string(written));
    }
    template <class Owner>
    static ReplyContext writeBy(const std::shared_ptr<Owner>& owner, std::string_view written) {
        return writeBy(std::weak_ptr<Owner>(owner), written);
    }
    template <class Owner>
    requires requires(Owner& owner) { owner.weak_from_this(); }
    static ReplyContext writeBy(Owner& owner, std::string_view written) {
        return writeBy(owner.weak_from_this(), written);
    }
    // A write by `owner` that belongs to no user (it names a phone number, as a password reset
    // does): its answer counts whoever is stored when it comes.
    template <class Owner>
    requires requires(Owner& owner) { owner.weak_from_this(); }
    static ReplyContext writeForNoUserBy(Owner& owner, std::string_view written) {
        return writeBy(owner, written).forNoUser();
    }
    // A write with no owner: its answer acts only on what is stored and on what its block holds.
    static ReplyContext writeOfStoredUser(std::string_view written) {
        return forStoredUser().asWrite(std::string(written));
    }

    // The same context, showing `cover` while the request is in flight, whatever ends it.
    ReplyContext covering(const std::shared_ptr<kit::LoadCover>& cover) const;
    // A hold on the cover for the flight starting now, or nothing when the request shows none.
    std::shared_ptr<const void> holdCover() const;

    bool isWrite() const { return write_; }
    // False for a write of no user, which a logout does not end.
    bool belongsToAUser() const { return userBound_; }
    // The field or record a write writes, empty when writes of it may cross.
    const std::string& written() const { return written_; }
    // What the request keeps alive until its answer was handled: a write's owner, nothing for a
    // read.
    std::shared_ptr<const void> keptAlive() const;

    // The user the request was sent for: the stored id's text, or nothing when no user was stored.
    const std::optional<std::string>& userId() const { return userId_; }
    // True while the stored user is the one the request was sent for.
    bool sameUser() const;
    // True while the context holds: for a read the owner, the user and the lane's generation, for
    // a write the user alone (nothing for a write of no user).
    bool holds() const;
    // holds(), logging why the reply named `reply` is dropped when it does not.
    bool holdsFor(std::string_view reply) const;
    // Held while the answer is handled: what a read's answer saves keeps every field saved since
    // the read was sent; a write's answer saves whole.
    SaveOrder::Answering answering() const;

  private:
    // Only a lane ties a context to its generation, and a lane makes only reads: no write can be
    // superseded.
    friend class RequestLane;
    ReplyContext within(const std::shared_ptr<std::uint64_t>& generation) const;

    ReplyContext() = default;
    static ReplyContext forStoredUser();
    ReplyContext ownedBy(std::weak_ptr<const void> owner) const;
    ReplyContext asWrite(std::string written) const;
    ReplyContext forNoUser() const;
    // Why the context no longer holds, or nothing while it does.
    std::optional<std::string_view> brokenBy() const;

    std::optional<std::string> userId_;
    std::weak_ptr<const void> owner_;
    bool owned_ = false;
    std::weak_ptr<std::uint64_t> lane_;
    std::uint64_t generation_ = 0;
    bool inLane_ = false;
    bool write_ = false;
    bool userBound_ = true;
    std::string written_;
    SaveOrder::Moment sentAt_ = 0;
    // Held weakly: a context kept after its flight must not keep the cover up.
    std::weak_ptr<kit::LoadCover> cover_;
};
