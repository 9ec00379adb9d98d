#pragma once

#include <cstdint>

// What push routing asks of the circles hub.
class GuildInteractionPushRole {
  public:
    virtual ~GuildInteractionPushRole() = default;
    // Opens the messages screen on the pane (0 recent chats, 1 friends, 2 friend requests).
    virtual void backGroundChatPushNotify(std::int64_t pane) = 0;
    // Shows the hub's red point.
    virtual void pushNotifiShowHint() = 0;
};
