#pragma once

#include <cstdint>

// The messages screen as the circles hub opens it: the pane to show first (0 recent chats,
// 1 friends, 2 friend requests).
class ChatPaneReceiver {
  public:
    virtual ~ChatPaneReceiver() = default;
    virtual void setPassFlag(std::int64_t pane) = 0;
};
