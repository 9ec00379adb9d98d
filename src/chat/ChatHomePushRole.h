#pragma once

#include <cstdint>

// What push routing asks of the messages screen while it is on screen.
class ChatHomePushRole {
  public:
    virtual ~ChatHomePushRole() = default;
    // Makes the pane current and reloads it.
    virtual void backGroundPushNotifi(std::int64_t pane) = 0;
    // Reloads the pane's content and marks it.
    virtual void pushNotifiChatHomeShowHint(std::int64_t pane) = 0;
};
