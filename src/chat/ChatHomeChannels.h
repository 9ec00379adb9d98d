#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "chat/ChatChannel.h"
#include "chat/ChatHomePane.h"
#include "chat/FriendListChannel.h"
#include "kit/foundation/Value.h"
#include "net/ReplyContext.h"

// The messages screen's commands for the current user and the channels their replies come back
// on: the lists of friends, recent conversations and friend requests, and the red points. The
// writes (accepting a request, the deletions) go out on requests of their own, each read to its
// end whether the screen is shown or covered.
class ChatHomeChannels {
  public:
    // The code of a write's reply (ReplyCode::of), or nothing when no reply could be read.
    using Answered = std::function<void(std::optional<std::int64_t> code)>;

    ChatHomeChannels();

    // Each list shows `cover` until its connection ends.
    void requestFriendList(const std::shared_ptr<kit::LoadCover>& cover = nullptr);
    void requestRecentList(const std::shared_ptr<kit::LoadCover>& cover = nullptr);
    void requestReceiveList(const std::shared_ptr<kit::LoadCover>& cover = nullptr);
    void requestPane(std::int64_t pane, const std::shared_ptr<kit::LoadCover>& cover = nullptr);
    void requestRedPoint();
    // The person's friend request accepted (acceptFriend); told only while `context` holds.
    static void requestAccept(const kit::Value& friendId, ReplyContext context, Answered answered);
    // A recent conversation (delSession) or a friend request (delVerifyMsg) of that person; told
    // only while `context` holds.
    static void requestDelete(std::int64_t pane, const kit::Value& friendId, ReplyContext context,
                              Answered answered);

    // The screen the channels' replies are for.
    void ownedBy(const std::weak_ptr<const void>& owner);
    // The owner reads the channels' replies while it observes them.
    void observe(const std::shared_ptr<void>& owner);
    void cancelLists();

    std::shared_ptr<FriendListChannel> friendChannel;
    std::shared_ptr<FriendListChannel> recentChannel;
    std::shared_ptr<FriendListChannel> receFriChannel;
    std::shared_ptr<ChatChannel> hintChannel;

  private:
    static void write(const char* opType, const kit::Value& friendId, ReplyContext context,
                      Answered answered);
    std::array<ChatChannel*, 4> all() const;
};
