#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "chat/ChatChannel.h"
#include "chat/ChatHomePane.h"
#include "chat/FriendListChannel.h"
#include "kit/foundation/Value.h"
#include "net/ReplyContext.h"

// The messages screen's commands for the current user and the channels their replies come back
// on: the lists of friends, recent conversations and friend requests, accepting a request and
// the red points. Deletions go out on requests of their own, each read to its end.
class ChatHomeChannels {
  public:
    // Whether the server took the deletion.
    using Deleted = std::function<void(bool accepted)>;

    ChatHomeChannels();

    void requestFriendList();
    void requestRecentList();
    void requestReceiveList();
    void requestPane(std::int64_t pane);
    void requestRedPoint();
    void requestAccept(const kit::Value& friendId);
    // A recent conversation (delSession) or a friend request (delVerifyMsg) of that person; told
    // only while `context` holds.
    static void requestDelete(std::int64_t pane, const kit::Value& friendId, ReplyContext context,
                              Deleted deleted);

    // The screen the channels' replies are for.
    void ownedBy(const std::weak_ptr<const void>& owner);
    // The owner reads the channels' replies while it observes them.
    void observe(const std::shared_ptr<void>& owner);
    void cancelLists();

    std::shared_ptr<FriendListChannel> friendChannel;
    std::shared_ptr<FriendListChannel> recentChannel;
    std::shared_ptr<FriendListChannel> receFriChannel;
    std::shared_ptr<ChatChannel> acceptChannel;
    std::shared_ptr<ChatChannel> hintChannel;

  private:
    std::array<ChatChannel*, 5> all() const;
};
