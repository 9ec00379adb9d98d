#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "chat/ChatHomePane.h"
#include "chat/ChatLane.h"
#include "chat/FriendListLane.h"
#include "kit/foundation/Value.h"

// The messages screen's commands for the current user and the lanes their replies come back
// on: the lists of friends, recent conversations and friend requests, accepting a request and
// the red points. Deletions go out on requests of their own, each read to its end.
class ChatHomeLanes {
  public:
    // Whether the server took the deletion.
    using Deleted = std::function<void(bool accepted)>;

    ChatHomeLanes();

    void requestFriendList();
    void requestRecentList();
    void requestReceiveList();
    void requestPane(std::int64_t pane);
    void requestRedPoint();
    void requestAccept(const kit::Value& friendId);
    // A recent conversation (delSession) or a friend request (delVerifyMsg) of that person.
    static void requestDelete(std::int64_t pane, const kit::Value& friendId, Deleted deleted);

    // The owner reads the lanes' replies while it observes them.
    void observe(const std::shared_ptr<void>& owner);
    void cancelLists();

    std::shared_ptr<FriendListLane> friendLane;
    std::shared_ptr<FriendListLane> recentLane;
    std::shared_ptr<FriendListLane> receFriLane;
    std::shared_ptr<ChatLane> acceptLane;
    std::shared_ptr<ChatLane> hintLane;
};
